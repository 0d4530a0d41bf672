#pragma once
// Requests to a running result server, as the tests and the benchmark make them.
#include <memory>
#include <string>

#include "platform/services.h"
#include "screens/web_links.h"
#include "storage/result_payload.h"

class ResultRequests {
 public:
  explicit ResultRequests(std::string base) : base_(std::move(base)), http_(MakeCurlHttpClient()) {}

  THttpResult Get(const std::string& pathAndQuery) { return http_->Get(base_ + pathAndQuery, {}); }
  THttpResult Announce() { return http_->Get(AnnounceAddress(base_), {}); }
  // The token of a fresh announce ("" when it failed).
  std::string Token() {
    THttpResult reply = Announce();
    return reply.Ok && reply.Status == 200 ? AnnounceToken(reply.Body) : "";
  }
  THttpResult SubmitEncoded(const std::string& encoded) {
    return http_->Get(SubmitAddress(base_, encoded), {});
  }
  THttpResult Submit(const std::string& name, int32_t score, const std::string& token,
                     const std::string& country) {
    return SubmitEncoded(EncodeResultPayload(name, score, token, country));
  }
  std::string TableJson() {
    return http_->Get(OnlineTableAddress(base_) + "&format=json", {}).Body;
  }
  std::string TableHtml() { return http_->Get(OnlineTableAddress(base_), {}).Body; }

 private:
  std::string base_;
  std::unique_ptr<HttpClient> http_;
};

// The number of rows of a JSON table.
inline int JsonRows(const std::string& json) {
  int rows = 0;
  for (size_t at = 0; (at = json.find("\"rank\":", at)) != std::string::npos; ++at) ++rows;
  return rows;
}
