/*
 * Runs the result server as a child process whose standard output and error come back through
 * pipes. The constructor adds a loopback bind and port 0, reads output up to the first line break,
 * and takes the address after "listening on " as base_. When that fails, it kills the child and
 * keeps its standard error. pid_ is -1 whenever no child runs, and Kill, Freeze and Stop then do
 * nothing. Stop, also run by the destructor, tries SIGTERM before SIGKILL. RunToEnd spawns its own
 * child and only waits for it.
 */
#include "tests/support/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

// Reads everything the file descriptor gives until it closes or `deadline` passes;
// stops early once `until` appears (if given) in the text read.
std::string ReadFrom(int fd, std::chrono::steady_clock::time_point deadline,
                     const std::string& until = "") {
  // Text read past `until` in the same chunk is kept, so the result can run on beyond it.
  std::string text;
  char buffer[4096];
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (!until.empty() && text.find(until) != std::string::npos) break;
  }
  return text;
}

// Starts the program with pipes for its standard output and error.
pid_t Spawn(const std::vector<std::string>& args, int& out, int& err) {
  int outPipe[2], errPipe[2];
  // Close-on-exec keeps the original pipe ends out of the program; dup2 below clears that flag
  // only on the copies at 1 and 2.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return -1;
  std::vector<std::string> all{ResultServerProgram()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    execv(argv[0], argv.data());
    // Reached only when execv failed; _exit skips the exit handlers and buffered output copied
    // from the test program.
    _exit(127);
  }
  // With the write ends closed here, reads see end of file once the child's copies close.
  close(outPipe[1]);
  close(errPipe[1]);
  out = outPipe[0];
  err = errPipe[0];
  return pid;
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int ServerProcess::Port() const {
  return base_.empty() ? 0 : std::stoi(base_.substr(base_.rfind(':') + 1));
}

size_t ServerProcess::ResidentBytes() const {
  if (pid_ < 0) return 0;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

std::string ResultServerProgram() {
  return AFR_RESULT_SERVER_PROGRAM;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  std::vector<std::string> all{"--bind", "127.0.0.1", "--port", "0"};
  all.insert(all.end(), args.begin(), args.end());
  int out = -1, err = -1;
  pid_ = Spawn(all, out, err);
  if (pid_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string said = ReadFrom(out, deadline, "\n");
  close(out);
  const std::string mark = "listening on ";
  size_t at = said.find(mark);
  if (at != std::string::npos && said.back() == '\n') {
    base_ = said.substr(at + mark.size());
    base_.pop_back();
    close(err);  // later writes to standard error go nowhere; the server ignores SIGPIPE
    return;
  }
  // It ended, or never said where it listens.
  kill(pid_, SIGKILL);
  // After SIGKILL the child's end of the error pipe closes, so this read stops at end of file.
  errors_ = ReadFrom(err, std::chrono::steady_clock::now() + std::chrono::seconds(2));
  close(err);
  int status;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

ServerProcess::~ServerProcess() {
  Stop();
}

void ServerProcess::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int status;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void ServerProcess::Freeze(bool frozen) {
  if (pid_ >= 0) kill(pid_, frozen ? SIGSTOP : SIGCONT);
}

int ServerProcess::Stop(double seconds) {
  // A stopped process does not act on SIGTERM until it is continued, so it is let go first.
  Freeze(false);
  if (pid_ < 0) return -1;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // Polls every 2 ms without blocking so the deadline can be kept; -2 follows a forced kill.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      Kill();
      return -2;
    }
    usleep(2000);
  }
  pid_ = -1;
  return ExitStatus(status);
}

int ServerProcess::RunToEnd(const std::vector<std::string>& args, std::string& output,
                            std::string& errors) {
  int out = -1, err = -1;
  pid_t pid = Spawn(args, out, err);
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Standard output is read to its end first, then standard error, both against the same 20-second
  // deadline.
  output = ReadFrom(out, deadline);
  errors = ReadFrom(err, deadline);
  close(out);
  close(err);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);  // still running: it should have ended by itself
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10000);
  }
  return ExitStatus(status);
}
