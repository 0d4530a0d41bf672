/*
 * Posts a replay on a detached thread and keeps a shared future of its HTTP result; WaitFor polls
 * that future with a timeout, and Accepted reads it once ready.
 */
#include "app/replay_upload.h"

#include <thread>
#include <utility>

TReplayUpload::TReplayUpload(std::unique_ptr<HttpClient> client, std::string url,
                             std::string body) {
  std::packaged_task<THttpResult()> send(
      [client = std::shared_ptr<HttpClient>(std::move(client)), url = std::move(url),
       body = std::move(body)] { return client->Post(url, body, kReplayUploadLimits); });
  result_ = send.get_future().share();
  std::thread(std::move(send)).detach();
}

bool TReplayUpload::WaitFor(std::chrono::milliseconds wait) {
  return result_.wait_for(wait) == std::future_status::ready;
}

bool TReplayUpload::Accepted() {
  if (!Done()) return false;
  // Reached only after Done() reports ready, so get() never blocks here.
  const THttpResult& r = result_.get();
  return r.Ok && r.Status >= 200 && r.Status < 300;
}
