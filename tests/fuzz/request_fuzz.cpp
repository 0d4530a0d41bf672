// Fuzz target for the result server's request handling: any method, path, query and body,
// as the HTTP front hands them to the ResultService, against a store in memory. Every reply
// must be one the protocol knows, and the quick answer (without the store's workers) must
// agree with the full one. The addresses of X-Forwarded-For and --trusted-proxy are read
// from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "server/address_range.h"
#include "server/result_service.h"

namespace {

// Tokens, results and replays in maps: the rules of the real stores, none of their I/O.
class MemoryStore final : public ResultStore {
 public:
  void AddToken(const std::string& token, int64_t, int64_t expiresAt) override {
    tokens_[token] = expiresAt;
  }
  bool StoreWithToken(const std::string& token, const TStoredResult& result) override {
    auto found = tokens_.find(token);
    if (found == tokens_.end() || found->second <= result.StoredAt) return false;
    tokens_.erase(found);
    TStoredResult stored = result;
    stored.Id = static_cast<int64_t>(results_.size()) + 1;
    results_.push_back(stored);
    uploads_[token] = {stored.Id, stored.Score};
    return true;
  }
  std::vector<TStoredResult> Best(int count) override {
    std::vector<TStoredResult> best(results_.begin(),
                                    results_.begin() + std::min<size_t>(count, results_.size()));
    return best;
  }
  std::optional<TUploadClaim> TakeReplay(const std::string& token, int64_t,
                                         const std::string& bytes) override {
    auto found = uploads_.find(token);
    if (found == uploads_.end()) return std::nullopt;
    TUploadClaim claim = found->second;
    uploads_.erase(found);
    replays_[claim.Id] = bytes;
    return claim;
  }
  std::vector<TUploadClaim> PendingReplays() override { return {}; }
  std::optional<std::string> PendingReplay(int64_t) override { return std::nullopt; }
  void SettleReplay(int64_t, bool, int64_t) override {}
  std::optional<std::string> VerifiedReplay(int64_t id) override {
    auto found = replays_.find(id);
    if (found == replays_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, int64_t> tokens_;
  std::vector<TStoredResult> results_;
  std::map<std::string, TUploadClaim> uploads_;
  std::map<int64_t, std::string> replays_;
};

[[noreturn]] void Fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "request fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryStore store;
  static ResultService service(store, 1000000, [] { return int64_t{1'800'000'000}; });
  if (size == 0) return 0;
  static const char* const kMethods[] = {"GET", "HEAD", "POST", "PUT"};
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // "PATH\nQUERY\nBODY": the path gets a leading slash, as every request target has.
  const size_t first = text.find('\n');
  const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  TRequest request;
  request.Method = kMethods[data[0] % 4];
  // Built in place: GCC 12 warns wrongly (-Wrestrict) on "/" + ... and on assigning "/".
  std::string path(1, '/');
  path.append(text, 0, first);
  request.Path = std::move(path);
  if (first != std::string::npos) request.Query = text.substr(first + 1, second - first - 1);
  if (second != std::string::npos) request.Body = text.substr(second + 1);
  request.Address = NormalAddress(request.Query);
  if (request.Address.empty()) request.Address = "127.0.0.1";
  (void)ParseAddressRange(request.Path.substr(1));

  const size_t limit = service.BodyLimit(request.Method, request.Path);
  if (limit != 0 && (request.Method != "POST" || request.Path != kReplayPath))
    Fault("a body taken elsewhere than the upload", request.Method + " " + request.Path);
  const std::optional<TReply> early = service.RefuseEarly(request.Method, request.Path);
  const std::optional<TReply> atOnce = service.ReplyAtOnce(request);
  TReply reply;
  try {
    reply = service.Serve(request);
  } catch (const StoreError&) {
    Fault("a store error from a store that has none", request.Path);
  }
  static const std::set<int> kKnown = {200, 202, 400, 404, 405, 413, 429, 503};
  if (!kKnown.count(reply.Status)) Fault("an unknown status", std::to_string(reply.Status));
  if (reply.ContentType.empty()) Fault("no content type", request.Path);
  if (reply.Status >= 400 && reply.Body.rfind("ERR ", 0) != 0)
    Fault("a refusal without ERR", reply.Body.substr(0, 80));
  if (early && (early->Status != 405 || reply.Status != 405))
    Fault("the early refusal and the reply differ", request.Method);
  if (atOnce && atOnce->Status != reply.Status)
    Fault("the quick answer and the full one differ", request.Path + "?" + request.Query);
  return 0;
}
