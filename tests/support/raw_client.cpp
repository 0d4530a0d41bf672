/*
 * Opens a non-blocking TCP connection to a loopback port from a chosen source address and drives
 * it with raw send and recv calls. Each method that waits turns its time budget into one deadline,
 * and polls for the time still left whenever the socket would block. An fd_ of -1 marks a
 * connection that never opened: Send then fails, ReadAll gives nothing and ClosedWithin reports
 * closed.
 */
#include "tests/support/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll waits forever on a negative timeout, while 0 makes it return at once.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  remote.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    close(fd_);
    fd_ = -1;
    return;
  }
  if (connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0) return;
  pollfd p{fd_, POLLOUT, 0};
  int error = 0;
  socklen_t size = sizeof error;
  // Waits up to 3000 ms for the socket to become writable; SO_ERROR then tells whether the
  // connection succeeded.
  if (poll(&p, 1, 3000) != 1 || getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
      error != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& bytes, double seconds) {
  if (fd_ < 0) return false;
  const auto deadline = After(seconds);
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return rather than a SIGPIPE that would end
    // the test program.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN) return false;
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, MillisecondsLeft(deadline)) != 1 || (p.revents & (POLLERR | POLLHUP)))
      return false;
  }
  return true;
}

std::string RawConnection::ReadAll(double seconds) {
  std::string text;
  if (fd_ < 0) return text;
  const auto deadline = After(seconds);
  char buffer[4096];
  while (true) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
      continue;
    }
    // Zero means the peer closed, and any error but EAGAIN also ends the loop; the text gathered
    // so far is returned either way.
    if (n == 0 || errno != EAGAIN) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, MillisecondsLeft(deadline)) != 1) break;
  }
  return text;
}

bool RawConnection::ClosedWithin(double seconds) {
  if (fd_ < 0) return true;
  const auto deadline = After(seconds);
  char buffer[4096];
  while (true) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // Received data is thrown away; only an orderly close or an error such as a reset counts as
    // closed.
    if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
    if (n > 0) continue;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, MillisecondsLeft(deadline)) != 1) return false;
  }
}

int ReplyStatus(const std::string& reply) {
  // "HTTP/1.1 413" is twelve characters, with the status at 9 to 11; atoi gives 0 when they are
  // not digits.
  if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
  return std::atoi(reply.substr(9, 3).c_str());
}
