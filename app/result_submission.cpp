// Sending a new high-score entry to the result server: an announce request that hands out
// a token, then the submit request with the payload, then the race's replay. The first two
// block the game's own flow (the HTTP client bounds each of them and keeps the window
// answering meanwhile); the replay goes in the background.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/main_form.h"
#include "app/replay_upload.h"
#include "screens/web_links.h"
#include "storage/result_payload.h"

namespace {

const char* const kNoServerMessage = "Can't connect to server!";

// Connect within 3 s, the whole request within 5 s, a reply of at most 64 KiB; a transfer
// that stalls is given up earlier (see THttpLimits).
const THttpLimits kResultRequestLimits{};

bool Succeeded(const THttpResult& result) {
  return result.Ok && result.Status >= 200 && result.Status < 300;
}

}  // namespace

void TMainForm::SendResult() {
  const THttpResult announce =
      Platform.http->Get(AnnounceAddress(ResultServer), kResultRequestLimits);
  // A failed request counts as an empty reply.
  const std::string reply = Succeeded(announce) ? announce.Body : std::string();
  if (reply.compare(0, 2, "OK") != 0) {
    Platform.messages->ShowInformation("Asphalt Feud Riders", kNoServerMessage);
    return;
  }
  const std::string token = AnnounceToken(reply);
  const std::string payload = EncodeResultPayload(Edit2.Text, Score, token, Edit1.Text);
  // A failed submission is not reported; its reply only decides whether the replay follows.
  const THttpResult submit =
      Platform.http->Get(SubmitAddress(ResultServer, payload), kResultRequestLimits);
  // A stored result may be proven by the race that made it: its replay goes after it,
  // under the same token. Whatever becomes of it changes nothing for the player.
  if (!Succeeded(submit) || submit.Body.compare(0, 2, "OK") != 0 || token.empty()) return;
  if (!LastReplay || LastReplayScore != Score) return;
  std::string replay = FormatReplay(*LastReplay);
  if (replay.size() > kMaxReplayUploadBytes) {
    std::fprintf(stderr, "Asphalt Feud Riders: the race's replay (%zu bytes) is larger than %zu "
                 "bytes and is not sent\n", replay.size(), kMaxReplayUploadBytes);
    return;
  }
  const std::string address = ReplayUploadAddress(ResultServer, token);
  // In the background, so that a long race's replay on a slow line does not hold the game
  // still; a client that cannot leave the game's thread sends it here.
  if (auto client = Platform.http->ForAnotherThread()) {
    ReplayUploads.push_back(
        std::make_unique<TReplayUpload>(std::move(client), address, std::move(replay)));
  } else {
    Platform.http->Post(address, replay, kReplayUploadLimits);
  }
}

void TMainForm::WaitForReplayUploads() {
  // Leaving the game waits a little for sends under way; what is still going then ends
  // with the program.
  const auto until = std::chrono::steady_clock::now() + kReplayUploadExitWait;
  for (auto& upload : ReplayUploads) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    upload->WaitFor(std::max(left, std::chrono::milliseconds(0)));
  }
  ReplayUploads.clear();
}
