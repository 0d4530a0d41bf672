#include "tests/support/fault_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr size_t kHugeBytes = 10 * 1024 * 1024;

// Waits up to `ms` for the socket to become readable; false when stopping or nothing came.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

FaultServer::FaultServer(TFault fault) : fault_(fault) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  if (fault_ == TFault::Refused) {
    // Bound but not listening: a connection to the port is refused, and no other program
    // takes the port while the test runs.
    return;
  }
  if (fault_ == TFault::FullQueue) {
    // The smallest queue, filled by connections nobody accepts: the system drops every
    // further connection attempt, and the client waits for an answer that never comes.
    listen(listener_, 0);
    for (int i = 0; i < 4; ++i) {
      int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers_.push_back(filler);
    }
    usleep(200000);
    return;
  }
  listen(listener_, 8);
  thread_ = std::thread([this] { Serve(); });
}

FaultServer::~FaultServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (int filler : fillers_) close(filler);
  close(listener_);
}

void FaultServer::Serve() {
  while (!stop_) {
    if (!Readable(listener_, 50)) continue;
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++requests_;
    Answer(client);
    close(client);
  }
}

bool FaultServer::Send(int client, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size() && !stop_) {
    pollfd p{client, POLLOUT, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return sent == bytes.size();
}

void FaultServer::Answer(int client) {
  // Read the request head.
  std::string request;
  char buffer[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
         std::chrono::steady_clock::now() < deadline) {
    if (!Readable(client, 50)) continue;
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  switch (fault_) {
    case TFault::Refused:
      break;
    case TFault::Silent:
      // Hold the connection until the client gives up or the test ends.
      while (!stop_) {
        if (Readable(client, 50) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
      }
      break;
    case TFault::Trickle: {
      const std::string body = "OK|a|b|c|TOKEN|";
      const std::string reply =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
      for (char c : reply) {
        if (!Send(client, std::string(1, c))) return;
        for (int i = 0; i < 20 && !stop_; ++i) {
          if (Readable(client, 50) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
      }
      break;
    }
    case TFault::Drip: {
      // The head at once, then the body a byte every 25 ms (the client's stall rule counts
      // the body only).
      const std::string body = "OK|a|b|c|TOKEN|" + std::string(600 - 15, 'x');
      if (!Send(client,
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"))
        return;
      for (char c : body) {
        if (!Send(client, std::string(1, c))) return;
        if (Readable(client, 25) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
      }
      break;
    }
    case TFault::FullQueue:
      break;
    case TFault::Huge: {
      // No length announced: the client finds out on the way.
      Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      std::string chunk = "OK|a|b|c|TOKEN|";
      chunk.resize(64 * 1024, 'x');
      for (size_t sent = 0; sent < kHugeBytes && !stop_; sent += chunk.size())
        if (!Send(client, chunk)) return;
      break;
    }
    case TFault::Garbage: {
      std::string junk;
      for (int i = 0; i < 512; ++i) junk += static_cast<char>((i * 151 + 7) % 256);
      Send(client, junk);
      break;
    }
    case TFault::Status500:
      Send(client,
           "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 15\r\nConnection: close\r\n\r\n"
           "OK|a|b|c|TOKEN|");
      break;
    case TFault::OkJunk: {
      std::string body = "OK";
      for (int i = 0; i < 300; ++i) body += static_cast<char>((i * 97 + 3) % 256);
      body += "|";
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: close\r\n\r\n" + body);
      break;
    }
  }
}
