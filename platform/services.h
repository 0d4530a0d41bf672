#pragma once
// Small services of the desktop: the message boxes, the system browser and HTTP.
// Each has a real implementation and a recording one that tests inspect.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Display;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& title, const std::string& text) = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
};

// Bounds of one request. A request that breaks any of them fails.
struct THttpLimits {
  long ConnectTimeoutMs = 3000;
  long TotalTimeoutMs = 5000;  // connecting, sending and the whole reply
  size_t MaxBodyBytes = 64 * 1024;
  // A transfer that moves fewer than StallBytesPerSecond on average over StallSeconds has
  // stalled and is given up: a silent or trickling server does not use the whole bound.
  long StallBytesPerSecond = 16;
  long StallSeconds = 2;
};

struct THttpResult {
  bool Ok = false;  // a response arrived within the limits
  long Status = 0;  // HTTP status code
  std::string Body;
  std::string Error;  // why it failed, for the developer; never shown to players raw
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual THttpResult Get(const std::string& url, const THttpLimits& limits) = 0;
  // Sends `body` as the request's content (application/octet-stream).
  virtual THttpResult Post(const std::string& url, const std::string& body,
                           const THttpLimits& limits) = 0;
  // A client of its own for requests run on another thread while this one goes on being
  // used; it never calls back into the game. None where requests must stay on the calling
  // thread (they are then run there).
  virtual std::unique_ptr<HttpClient> ForAnotherThread() { return nullptr; }
};

// Error boxes over the window; where no box can be shown (no display) the text goes to
// standard error.
std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes(Display* owner);
std::unique_ptr<Browser> MakeSdlBrowser();
// Requests run on the calling thread; `whileWaiting` is called every few tens of
// milliseconds while one runs (the game keeps its window answering there).
std::unique_ptr<HttpClient> MakeCurlHttpClient(std::function<void()> whileWaiting = {});

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInformation(const std::string& title, const std::string& text) override {
    informations.push_back(title + ": " + text);
  }
  std::vector<std::string> errors, informations;
};

class RecordingBrowser final : public Browser {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};
