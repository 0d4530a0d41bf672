#pragma once
// A misbehaving HTTP server on 127.0.0.1, for the result submission's fault tests. It
// serves from its own thread until the object goes.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

enum class TFault {
  Refused,    // nothing listens on the port: the connection is refused
  Silent,     // accepts, reads the request, never answers
  Trickle,    // answers one byte a second
  Huge,       // a 10 MB reply
  Garbage,    // bytes that are no HTTP at all
  Status500,  // an error status, with a body that would otherwise pass
  OkJunk,     // status 200 with "OK" followed by junk bytes
  Drip,       // a reply of 600 bytes at 40 bytes a second: slow, but never stalled
  FullQueue,  // listens but never accepts, its queue full: a connection is never made
};

class FaultServer {
 public:
  explicit FaultServer(TFault fault);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  // "http://127.0.0.1:PORT"
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // How many requests (connections) it has taken.
  int Requests() const { return requests_; }

 private:
  void Serve();
  void Answer(int client);
  bool Send(int client, const std::string& bytes);

  TFault fault_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  std::vector<int> fillers_;  // the connections that fill a FullQueue's queue
};
