/*
 * Runs a test body in a forked child that first gives up root for the user "nobody", then sends
 * the body's report back through a pipe. The parent reads until the child closes the pipe or the
 * deadline passes. It kills a late child, reaps it and turns the outcome into a string that is
 * empty on success. An empty report travels as "ok", so success differs from a child that wrote
 * nothing.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

const passwd& Nobody() {
  // getpwnam's result may point to storage that the next such call overwrites, so the reference
  // holds only until then.
  const passwd* user = ::getpwnam("nobody");
  if (!user) throw std::runtime_error("there is no user \"nobody\"");
  return *user;
}

bool DropToNobody() {
  if (::geteuid() != 0) return true;
  const passwd& user = Nobody();
  // Groups and group ID must change while still root, since after setuid they can no longer be
  // changed; the final geteuid check confirms the switch.
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0 &&
         ::geteuid() == user.pw_uid;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void HandToUnprivileged(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  const passwd& user = Nobody();
  if (::chown(folder.c_str(), user.pw_uid, user.pw_gid) != 0)
    throw std::runtime_error("cannot hand " + folder.string() + " to nobody");
}

std::string RunUnprivileged(const std::function<std::string()>& body, int seconds) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "cannot make a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string report;
    if (!DropToNobody()) {
      report = "cannot drop to the user nobody";
    } else {
      try {
        report = body();
      } catch (const std::exception& error) {
        report = std::string("exception: ") + error.what();
      }
    }
    // _exit after writing skips the exit handlers and destructors the child inherited from the
    // test program.
    WriteAll(pipeEnds[1], report.empty() ? "ok" : report);
    ::close(pipeEnds[1]);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{pipeEnds[0], POLLIN, 0};
    // A timed-out or interrupted poll goes back round, where the deadline check ends the loop.
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  // Killing first keeps the waitpid below from blocking on a child that is still running.
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (timedOut) return "the child did not finish in time";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child died";
  return report == "ok" ? "" : report.empty() ? "the child reported nothing" : report;
}
