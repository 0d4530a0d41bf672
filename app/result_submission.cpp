// Sending a new high-score entry to the result server: an announce request that hands out
// a token, then the submit request with the payload. Both block the game's own flow; the
// HTTP client bounds each of them and keeps the window answering meanwhile.
#include "app/main_form.h"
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
  const std::string payload =
      EncodeResultPayload(Edit2.Text, Score, AnnounceToken(reply), Edit1.Text);
  // The submission's reply is not read, and its failure is not reported.
  Platform.http->Get(SubmitAddress(ResultServer, payload), kResultRequestLimits);
}
