// A race's replay goes to the result server in the background, after the submission's own
// requests: a long race's replay on a slow line never holds the game still, and leaving
// the game waits for it only a short while.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "app/replay_upload.h"
#include "race/race_recording.h"
#include "tests/results/result_test_support.h"

namespace {

using WallClock = std::chrono::steady_clock;

// A result server on 127.0.0.1 that takes a replay slowly: announce and submit are answered
// at once, the replay's body is read a piece at a time, then answered 202 (or never).
class SlowReplayServer {
 public:
  explicit SlowReplayServer(bool answerReplay) : answerReplay_(answerReplay) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SlowReplayServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  bool ReplayTaken() const { return replayTaken_; }
  std::string Replay() {
    std::lock_guard<std::mutex> lock(mutex_);
    return replay_;
  }

 private:
  void Serve() {
    int gets = 0;
    while (!stop_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      timeval limit{30, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      std::string request;
      char buffer[16384];
      size_t headerEnd = std::string::npos;
      while (headerEnd == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
        headerEnd = request.find("\r\n\r\n");
      }
      if (headerEnd == std::string::npos) {
        ::close(client);
        continue;
      }
      std::string reply;
      if (request.rfind("POST", 0) == 0) {
        const size_t at = request.find("Content-Length: ");
        const size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
        std::string body = request.substr(headerEnd + 4);
        // About 160 KB a second: a replay of some hundred kilobytes takes a few seconds.
        while (body.size() < length && !stop_) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          const ssize_t n = ::recv(client, buffer, sizeof buffer / 2, 0);
          if (n <= 0) break;
          body.append(buffer, static_cast<size_t>(n));
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          replay_ = body;
        }
        replayTaken_ = true;
        if (!answerReplay_) {
          while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ::close(client);
          return;
        }
        reply = "HTTP/1.1 202 Accepted\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
      } else {
        const std::string text = gets++ == 0 ? "OK|a|b|c|TOKEN|" : "OK";
        reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(text.size()) +
                "\r\nConnection: close\r\n\r\n" + text;
      }
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  bool answerReplay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false}, replayTaken_{false};
  std::mutex mutex_;
  std::string replay_;
  std::thread thread_;
};

// The replay of a 40-minute race driven busily: the held keys change every other frame
// or so.
TReplay BusyRace(int32_t score) {
  TReplay r;
  r.GameVersion = kGameVersion;
  r.Seed = 7;
  r.Clan = 1;
  TRaceRecorder recorder;
  recorder.Begin(7, 1, 0, 0, 0);
  std::mt19937 random(40);
  TInputStates held;
  uint32_t now = 0;
  for (int frame = 0; frame < 40 * 60 * 1000 / 16; ++frame) {
    now += 16;
    recorder.Tick(now, 1);
    if (random() % 2 == 0) {
      held.Up = random() % 2;
      held.Left = random() % 3 == 0;
      held.Right = !held.Left && random() % 3 == 0;
    }
    recorder.InputRead(held);
  }
  return recorder.End({score, 900000, 30, 1});
}

}  // namespace

TEST(ReplayInTheBackground, AFortyMinuteRacesReplayIsSentWhileTheFramesKeepComing) {
  SlowReplayServer server(true);
  GameHarness game;
  game.fakes.set.http = MakeCurlHttpClient();
  game.form->ResultServer = server.Base();
  game.form->LastReplay = BusyRace(7000);
  game.form->LastReplayScore = 7000;
  const size_t size = FormatReplay(*game.form->LastReplay).size();
  EXPECT_GT(size, 256u * 1024) << "more than the former limit";
  EXPECT_LE(size, kMaxReplayUploadBytes);

  const auto stored = WallClock::now();
  StoreEntry(game, 7000, "ACE", "Norway", true);
  // Back from the submission before the replay could have been taken.
  EXPECT_LT(WallClock::now() - stored, std::chrono::milliseconds(1500));
  EXPECT_FALSE(server.ReplayTaken());
  ASSERT_EQ(game.form->ReplayUploads.size(), 1u);

  int frames = 0;
  const auto deadline = WallClock::now() + std::chrono::seconds(60);
  while (!game.form->ReplayUploads[0]->Done() && WallClock::now() < deadline) {
    game.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(game.form->ReplayUploads[0]->Done());
  EXPECT_GT(frames, 20) << "the game ran on while the replay was sent";
  EXPECT_TRUE(game.form->ReplayUploads[0]->Accepted()) << "a 202 is taken as success";
  EXPECT_EQ(server.Replay(), FormatReplay(*game.form->LastReplay));
  EXPECT_EQ(ParseReplay(server.Replay(), kGameVersion).Replay.Name, "ACE");
}

TEST(ReplayInTheBackground, LeavingTheGameWaitsForAnUnansweredSendAtMostTwoSeconds) {
  SlowReplayServer server(false);
  auto game = std::make_unique<GameHarness>();
  game->fakes.set.http = MakeCurlHttpClient();
  game->form->ResultServer = server.Base();
  game->form->LastReplay = BusyRace(7000);
  game->form->LastReplayScore = 7000;
  StoreEntry(*game, 7000, "ACE", "Norway", true);
  const auto deadline = WallClock::now() + std::chrono::seconds(30);
  while (!server.ReplayTaken() && WallClock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(server.ReplayTaken());
  const auto leaving = WallClock::now();
  game.reset();
  const auto waited = WallClock::now() - leaving;
  EXPECT_GE(waited, std::chrono::milliseconds(1900));
  EXPECT_LT(waited, std::chrono::milliseconds(3000));
}
