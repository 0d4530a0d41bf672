#pragma once
// Plain TCP connections to a test's server, from any loopback address, for requests that a
// real HTTP client would never send: endless, slow or malformed ones.
#include <string>

class RawConnection {
 public:
  // Connects from `from` (a loopback address such as "127.0.0.2") to 127.0.0.1:`port`.
  RawConnection(int port, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // Sends everything, waiting at most `seconds` in all; false when the peer stopped taking it.
  bool Send(const std::string& bytes, double seconds = 5);
  // Reads until the peer closes or `seconds` pass.
  std::string ReadAll(double seconds = 5);
  // True when the peer closed (or reset) the connection within `seconds`.
  bool ClosedWithin(double seconds);

 private:
  int fd_ = -1;
};

// The status of an HTTP reply ("HTTP/1.1 413 ..." gives 413); 0 when there is none.
int ReplyStatus(const std::string& reply);
