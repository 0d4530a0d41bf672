/*
 * Desktop implementations of the service interfaces: SDL message boxes that fall back to standard
 * error, the system browser through SDL_OpenURL, and an HTTP client over libcurl reached through
 * CurlLibrary. Request builds an easy handle and a multi handle, then sets the limits and headers.
 * Perform drives the transfer on the calling thread and calls whileWaiting between polls. Write
 * collects the body into a Sink capped at MaxBodyBytes. Request then turns an oversize reply, a
 * curl error or a finished transfer into a THttpResult. The three Make functions at the end are
 * the only way to reach these classes from outside.
 */
#include "platform/services.h"

#include <SDL.h>

#include <cstdio>

#include "platform/curl_library.h"
#include "platform/display.h"

namespace {

class SdlMessageBoxes final : public MessageBoxes {
 public:
  explicit SdlMessageBoxes(Display* owner) : owner_(owner) {}
  void ShowError(const std::string& text) override {
    Show(SDL_MESSAGEBOX_ERROR, "Asphalt Feud Riders", text);
  }
  void ShowInformation(const std::string& title, const std::string& text) override {
    Show(SDL_MESSAGEBOX_INFORMATION, title, text);
  }

 private:
  void Show(Uint32 kind, const std::string& title, const std::string& text) {
    // With no owner, the box is shown without a parent window.
    SDL_Window* window = owner_ ? owner_->Window() : nullptr;
    // SDL returns nonzero when it cannot show a box, for example with no display. The text is then
    // printed as "title: text" so it is not lost.
    if (SDL_ShowSimpleMessageBox(kind, title.c_str(), text.c_str(), window) != 0)
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  }
  Display* owner_;
};

class SdlBrowser final : public Browser {
 public:
  // SDL_OpenURL returns 0 on success, so true means the URL was handed to the system.
  bool OpenUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::function<void()> whileWaiting)
      : whileWaiting_(std::move(whileWaiting)) {}

  THttpResult Get(const std::string& url, const THttpLimits& limits) override {
    return Request(url, limits, nullptr);
  }
  THttpResult Post(const std::string& url, const std::string& body,
                   const THttpLimits& limits) override {
    return Request(url, limits, &body);
  }
  std::unique_ptr<HttpClient> ForAnotherThread() override {
    // The new client has an empty whileWaiting, so requests it runs never call back into the game.
    // Perform skips an empty function.
    return std::make_unique<CurlHttpClient>(std::function<void()>());
  }

 private:
  // A GET, or a POST of `body` as plain bytes.
  THttpResult Request(const std::string& url, const THttpLimits& limits, const std::string* body) {
    THttpResult result;
    // CurlLibrary fills result.Error when libcurl is unavailable, and the result goes back with Ok
    // still false.
    const TCurlLibrary* c = CurlLibrary(result.Error);
    if (!c) return result;
    // Both handles are released through the library's cleanup functions on every return path,
    // including the early ones below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(c->EasyInit(), c->EasyCleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(c->MultiInit(), c->MultiCleanup);
    if (!curl || !multi) {
      result.Error = "no HTTP handle";
      return result;
    }
    // Write appends straight into result.Body. tooLarge records that Write refused a chunk.
    Sink sink{&result.Body, limits.MaxBodyBytes, false};
    // Zero-filled so that error[0] == 0 afterwards means curl wrote no message.
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    c->EasySetopt(h, CURLOPT_URL, url.c_str());
    c->EasySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 3xx reply comes back with its own status and body.
    c->EasySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    c->EasySetopt(h, CURLOPT_NOSIGNAL, 1L);
    c->EasySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs);
    c->EasySetopt(h, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs);
    c->EasySetopt(h, CURLOPT_LOW_SPEED_LIMIT, limits.StallBytesPerSecond);
    c->EasySetopt(h, CURLOPT_LOW_SPEED_TIME, limits.StallSeconds);
    // A reply that announces more than the limit is refused before it is read.
    c->EasySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBodyBytes));
    c->EasySetopt(h, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    c->EasySetopt(h, CURLOPT_WRITEFUNCTION, &CurlHttpClient::Write);
    c->EasySetopt(h, CURLOPT_WRITEDATA, &sink);
    c->EasySetopt(h, CURLOPT_ERRORBUFFER, error);
    // The header list must stay alive until Perform returns, and it is freed right after.
    struct curl_slist* headers = c->SlistAppend(nullptr, "Accept: text/html, */*");
    if (body) {
      headers = c->SlistAppend(headers, "Content-Type: application/octet-stream");
      c->EasySetopt(h, CURLOPT_POST, 1L);
      // libcurl does not copy POSTFIELDS, so body must outlive Perform. The explicit size also
      // allows an empty body.
      c->EasySetopt(h, CURLOPT_POSTFIELDS, body->data());
      c->EasySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    c->EasySetopt(h, CURLOPT_HTTPHEADER, headers);
    CURLcode code = Perform(*c, multi.get(), h);
    c->SlistFreeAll(headers);
    // An announced size refused up front and a body that grew too large while streaming give the
    // same error and an empty Body.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.Error = "response larger than " + std::to_string(limits.MaxBodyBytes) + " bytes";
      result.Body.clear();
      return result;
    }
    if (code != CURLE_OK) {
      // curl's detailed message is preferred. EasyStrerror supplies the generic text for the code
      // when the buffer stayed empty.
      result.Error = error[0] ? error : c->EasyStrerror(code);
      result.Body.clear();
      return result;
    }
    // Ok means a response arrived. A 404 still sets Ok, so callers must check Status themselves.
    c->EasyGetinfo(h, CURLINFO_RESPONSE_CODE, &result.Status);
    result.Ok = true;
    return result;
  }

  // Runs the transfer on this thread, waking every few tens of milliseconds for the
  // caller's waiting work. The easy handle's own time-outs end it.
  CURLcode Perform(const TCurlLibrary& c, CURLM* multi, CURL* h) {
    if (c.MultiAddHandle(multi, h) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running) {
      // A failure of the multi handle ends the loop as CURLE_FAILED_INIT. A completion message
      // read below can still replace that code.
      if (c.MultiPerform(multi, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        break;
      }
      if (!running) break;
      if (whileWaiting_) whileWaiting_();
      // Waits at most 30 ms for socket activity, so whileWaiting runs about every 30 ms or sooner.
      c.MultiPoll(multi, nullptr, 0, 30, nullptr);
    }
    int left = 0;
    // The transfer's own result comes from the multi handle's messages. Messages about any other
    // handle are skipped.
    while (CURLMsg* message = c.MultiInfoRead(multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == h) code = message->data.result;
    // Detaches the easy handle before the unique_ptrs free both handles.
    c.MultiRemoveHandle(multi, h);
    return code;
  }

  std::function<void()> whileWaiting_;

  struct Sink {
    std::string* body;
    size_t limit;
    bool tooLarge;
  };
  // size * count is the chunk length. Example: limit 65536, body 65000 and a chunk of 1000 give
  // 66000 > 65536, so the whole chunk is refused and none of it is kept.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) {
      sink->tooLarge = true;
      return 0;  // aborts the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
  }
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes(Display* owner) {
  return std::make_unique<SdlMessageBoxes>(owner);
}
std::unique_ptr<Browser> MakeSdlBrowser() {
  return std::make_unique<SdlBrowser>();
}
std::unique_ptr<HttpClient> MakeCurlHttpClient(std::function<void()> whileWaiting) {
  return std::make_unique<CurlHttpClient>(std::move(whileWaiting));
}
