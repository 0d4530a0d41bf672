/*
 * Routes requests by method, path and exact query items to the announce, submission, table, replay
 * upload and download, over a ResultStore, with per-address limits on announces, submissions and
 * uploads. The table is cached in tableCopy_ under tableMutex_. A copy younger than kTableCopyAge
 * is served, and a submission makes it stale. A store failure, recorded in storeFailedAt_, lets
 * the copy be served for kTableCopyAge more. ReplyAtOnce answers what needs no store; Serve does
 * the rest and rethrows StoreError after noting the failure.
 */
#include "server/result_service.h"

#include <chrono>
#include <map>
#include <random>

#include "server/pages.h"
#include "server/replay_verifier.h"
#include "storage/result_payload.h"
#include "storage/text_code.h"

namespace {

const char* const kProgram = "AsphaltFeudRiders";

TReply Error(int status, const std::string& reason) {
  return {status, "text/plain; charset=utf-8", "ERR " + reason};
}

// The query's items, "key" or "key=value". Nothing when an item repeats.
bool ReadQuery(const std::string& query, std::map<std::string, std::string>& items) {
  size_t start = 0;
  // The "<=" reads the item after the last "&" too. An empty query gives one item with an empty
  // key, which no Exactly pattern matches.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string item = query.substr(start, end - start);
    size_t equals = item.find('=');
    std::string key = item.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
    // Adds to what `items` already holds; "a=1&a=2" fails at the second "a".
    if (!items.emplace(key, value).second) return false;
    start = end + 1;
  }
  return true;
}

bool Exactly(const std::map<std::string, std::string>& items,
             std::initializer_list<std::pair<const char*, const char*>> wanted) {
  // Keys must match one for one with no extras. A null wanted value takes any value; "" requires
  // "key" or "key=" with nothing after.
  if (items.size() != wanted.size()) return false;
  for (const auto& [key, value] : wanted) {
    auto found = items.find(key);
    if (found == items.end()) return false;
    if (value && found->second != value) return false;
  }
  return true;
}

}  // namespace

static_assert(kTokenLength * 5 <= 96, "the token takes its bits from three 32-bit draws");

std::string NewToken() {
  // 16 symbols of 5 bits: 80 bits from the system's random source, 32 at a time.
  thread_local std::random_device device;
  unsigned __int128 bits = 0;
  // The three draws fill the low 96 bits; the 16 symbols use the low 80, five bits each, lowest
  // first, each an index from 0 to 31.
  for (int i = 0; i < 3; ++i) bits = (bits << 32) | device();
  std::string token;
  for (int i = 0; i < kTokenLength; ++i, bits >>= 5)
    token += CodeAlphabet[static_cast<size_t>(bits & 31)];
  return token;
}

ResultService::ResultService(ResultStore& store, int rateLimit, std::function<int64_t()> now)
    : store_(store), limiter_(rateLimit, TServerLimits{}.Addresses), now_(std::move(now)) {
  // Without a given clock, wall-clock seconds since the epoch time tokens and results.
  if (!now_)
    now_ = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
}

size_t ResultService::BodyLimit(const std::string& method, const std::string& path) const {
  // Only the replay upload carries a body; any other request, a GET of the same path included,
  // gets 0.
  return method == "POST" && path == kReplayPath ? kMaxReplayUpload : 0;
}

std::optional<TReply> ResultService::RefuseEarly(const std::string& method,
                                                 const std::string& path) const {
  if (method == "GET" || method == "HEAD" || (method == "POST" && path == kReplayPath))
    return std::nullopt;
  return Error(405, "method");
}

TReply ResultService::Serve(const TRequest& request) {
  if (auto refused = RefuseEarly(request.Method, request.Path)) return *refused;
  try {
    // Any POST here is the replay upload, since RefuseEarly refused the rest.
    if (request.Method == "POST") return UploadReplay(request.Query, request.Body, request.Address);
    return Handle(request.Path, request.Query, request.Address);
  } catch (const StoreError&) {
    // While the store fails, the table is served from its copy without asking it.
    std::lock_guard lock(tableMutex_);
    // Any failing store call, not only the table's, lets TableCopy serve the old copy for
    // kTableCopyAge.
    storeFailedAt_ = std::chrono::steady_clock::now();
    throw;
  }
}

TReply ResultService::Handle(const std::string& path, const std::string& query,
                             const std::string& address) {
  if (path == "/" && query.empty()) return {200, "text/html; charset=utf-8", HomePage()};
  std::map<std::string, std::string> items;
  if (path == kReplayPath && ReadQuery(query, items) && Exactly(items, {{"id", nullptr}}))
    return DownloadReplay(items["id"]);
  if (path != "/cgi/version.pl" || !ReadQuery(query, items)) return Error(404, "not found");
  // The limiter is asked only after the query matches, so malformed requests use up no allowance.
  // Table reads are not limited.
  if (Exactly(items, {{"version", ""}, {"prg", kProgram}})) {
    if (!limiter_.Allow(address, 'a')) return Error(429, "too many requests");
    return Announce();
  }
  if (Exactly(items, {{"hs", ""}, {"prg", kProgram}, {"inf", nullptr}})) {
    if (!limiter_.Allow(address, 's')) return Error(429, "too many requests");
    return Submit(items["inf"]);
  }
  if (Exactly(items, {{"prg", kProgram}, {"show", ""}, {"type", "0"}}))
    return TableReply(Table(), false);
  if (Exactly(items, {{"prg", kProgram}, {"show", ""}, {"type", "0"}, {"format", "json"}}))
    return TableReply(Table(), true);
  return Error(404, "not found");
}

TReply ResultService::TableReply(const std::vector<TStoredResult>& rows, bool json) const {
  if (json) return {200, "application/json", TableJson(rows)};
  return {200, "text/html; charset=utf-8", TablePage(rows)};
}

std::optional<std::vector<TStoredResult>> ResultService::TableCopy() {
  std::lock_guard lock(tableMutex_);
  if (!haveTableCopy_) return std::nullopt;
  const auto now = std::chrono::steady_clock::now();
  const bool fresh = now - tableReadAt_ < kTableCopyAge;
  // For example, a read at t=0 and a failure at t=3: at t=4 the copy is served, since the failure
  // is 1 s old; at t=6 it is not.
  const bool storeFailing = storeFailedAt_ > tableReadAt_ && now - storeFailedAt_ < kTableCopyAge;
  if (fresh || storeFailing) return tableCopy_;
  return std::nullopt;
}

std::vector<TStoredResult> ResultService::Table() {
  if (auto copy = TableCopy()) return *copy;
  try {
    // Read outside tableMutex_, so two callers with a stale copy may both read the store; the
    // later one's rows replace the copy.
    std::vector<TStoredResult> rows = store_.Best(kTableRows);
    std::lock_guard lock(tableMutex_);
    tableCopy_ = rows;
    tableReadAt_ = std::chrono::steady_clock::now();
    haveTableCopy_ = true;
    return rows;
  } catch (const StoreError&) {
    std::lock_guard lock(tableMutex_);
    storeFailedAt_ = std::chrono::steady_clock::now();
    // With a copy, it is served however old it is; without one, the failure goes up to Serve.
    if (!haveTableCopy_) throw;
    return tableCopy_;
  }
}

std::optional<TReply> ResultService::ReplyAtOnce(const TRequest& request) {
  if (auto refused = RefuseEarly(request.Method, request.Path)) return refused;
  if (request.Method == "POST") return std::nullopt;
  if (request.Path == "/" && request.Query.empty())
    return TReply{200, "text/html; charset=utf-8", HomePage()};
  std::map<std::string, std::string> items;
  // A download reads the store, so it goes to a worker.
  if (request.Path == kReplayPath) return std::nullopt;
  if (request.Path != "/cgi/version.pl" || !ReadQuery(request.Query, items))
    return Error(404, "not found");
  const bool page = Exactly(items, {{"prg", kProgram}, {"show", ""}, {"type", "0"}});
  const bool json =
      Exactly(items, {{"prg", kProgram}, {"show", ""}, {"type", "0"}, {"format", "json"}});
  if (page || json) {
    // A stale copy gives nothing here, and the worker's Serve reads the store through Table.
    if (auto copy = TableCopy()) return TableReply(*copy, json);
  }
  // Announces, submissions and unmatched queries on this path go to a worker; Handle answers the
  // unmatched ones with 404.
  return std::nullopt;
}

TReply ResultService::Announce() {
  const int64_t now = now_();
  const std::string token = NewToken();
  // With a token T the body is "OK|" + kProgram + "|2.0|600|T|".
  store_.AddToken(token, now, now + kTokenLifetimeSeconds);
  // The game takes the fifth "|"-terminated field as its token.
  return {200, "text/plain; charset=utf-8",
          "OK|" + std::string(kProgram) + "|2.0|" + std::to_string(kTokenLifetimeSeconds) + "|" +
              token + "|"};
}

TReply ResultService::Submit(const std::string& encodedPayload) {
  std::string reason;
  auto payload = ReadResultPayload(encodedPayload, reason);
  if (!payload) return Error(400, reason);
  TStoredResult result{payload->Name, payload->Country, payload->Score, now_()};
  // On false the table copy is left as it was.
  if (!store_.StoreWithToken(payload->Token, result)) return Error(400, "token");
  {
    std::lock_guard lock(tableMutex_);  // the table may have changed: read it again
    // The zero time makes the copy stale at once; only a store failure within kTableCopyAge still
    // lets it be served.
    tableReadAt_ = {};
  }
  return {200, "text/plain; charset=utf-8", "OK"};
}

TReply ResultService::UploadReplay(const std::string& query, const std::string& body,
                                   const std::string& address) {
  std::map<std::string, std::string> items;
  if (!ReadQuery(query, items) || !Exactly(items, {{"token", nullptr}}))
    return Error(404, "not found");
  // Checked before the limiter, so uploads refused for lack of a verifier use up no allowance.
  if (!verifier_) return Error(503, "replays are not taken here");
  if (!limiter_.Allow(address, 'r')) return Error(429, "too many requests");
  // An empty body gets the same 413 as an oversized one.
  if (body.empty() || body.size() > kMaxReplayUpload) return Error(413, "replay size");
  // Kept before it is answered: a taken replay is never lost, and the reply does not wait
  // for it to be played.
  std::optional<TUploadClaim> claim = store_.TakeReplay(items["token"], now_(), body);
  if (!claim) return Error(400, "token");
  // Queued only after TakeReplay has returned the claim.
  verifier_->Pending(*claim);
  return {202, "text/plain; charset=utf-8", "OK"};
}

TReply ResultService::DownloadReplay(const std::string& id) {
  int64_t number = 0;
  for (char c : id) {
    // The bound is checked before each step, so the number stays near 10^13 at most and never
    // overflows; leading zeros pass, so "007" is 7.
    if (c < '0' || c > '9' || number > 1'000'000'000'000LL) return Error(404, "not found");
    number = number * 10 + (c - '0');
  }
  // An empty id leaves 0 without entering the loop, so it is refused here.
  if (id.empty()) return Error(404, "not found");
  std::optional<std::string> bytes = store_.VerifiedReplay(number);
  if (!bytes) return Error(404, "not found");
  // Saved under a replay's own name and type, the file opens in the game with a double click.
  return {200, kReplayContentType, std::move(*bytes),
          "attachment; filename=\"race-" + std::to_string(number) + ".afr-replay\""};
}
