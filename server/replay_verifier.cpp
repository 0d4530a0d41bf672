#include "server/replay_verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "score" of the game's one line of JSON.
std::optional<int32_t> ScoreOf(const std::string& json) {
  const std::string key = "{\"score\":";
  if (json.compare(0, key.size(), key) != 0) return std::nullopt;
  char* end = nullptr;
  long score = std::strtol(json.c_str() + key.size(), &end, 10);
  if (end == json.c_str() + key.size() || *end != ',') return std::nullopt;
  return static_cast<int32_t>(score);
}

}  // namespace

ReplayScorer GameProcessScorer(const std::string& game, int seconds) {
  return [game, seconds](const std::string& bytes) -> std::optional<int32_t> {
    namespace fs = std::filesystem;
    thread_local std::mt19937_64 names(std::random_device{}());
    const fs::path folder = fs::temp_directory_path() / ("afr-replay-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(names()));
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const fs::path replay = folder / "upload.afr-replay", out = folder / "out";
    std::ofstream(replay, std::ios::binary) << bytes;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The game finds its Data/ in its working directory.
    const std::string gameFolder = fs::path(game).parent_path().string();
    if (!gameFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, gameFolder.c_str());
    const std::string replayArg = replay.string();
    char* argv[] = {const_cast<char*>(game.c_str()), const_cast<char*>("--replay"),
                    const_cast<char*>(replayArg.c_str()), const_cast<char*>("--verify"), nullptr};
    // Its own process group, so that stopping it stops whatever it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The server blocks its stop signals in every thread; the game starts with none blocked.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const bool spawned =
        posix_spawn(&child, game.c_str(), &actions, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    std::optional<int32_t> score;
    if (spawned) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      int status = 0;
      pid_t done = 0;
      while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (done == 0) {  // over its time
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
      } else if (done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        score = ScoreOf(ReadAll(out));
      }
    }
    fs::remove_all(folder, ignored);
    return score;
  };
}

ReplayVerifier::ReplayVerifier(ResultStore& store, ReplayScorer scorer, int workers,
                               size_t queueLength)
    : store_(store), scorer_(std::move(scorer)), queueLength_(queueLength) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ReplayVerifier::~ReplayVerifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool ReplayVerifier::Enqueue(const TUploadClaim& claim, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= queueLength_) return false;
    queue_.push_back({claim, std::move(bytes)});
  }
  wake_.notify_one();
  return true;
}

void ReplayVerifier::Work() {
  while (true) {
    TJob job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    const std::optional<int32_t> score = scorer_(job.bytes);
    const bool verified = score && *score == job.claim.Score;
    try {
      store_.KeepReplay(job.claim.Id, job.bytes, verified);
    } catch (const StoreError& error) {
      std::cerr << "afr-result-server: " << error.what() << std::endl;
    }
  }
}
