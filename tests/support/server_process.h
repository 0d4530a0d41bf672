#pragma once
// The real result server as a child process of a test, listening on 127.0.0.1 on a free
// port. It is stopped (and waited for) when the object goes, also when a test fails.
#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
 public:
  // Starts afr-result-server with "--bind 127.0.0.1 --port 0" and `args`, and waits until it
  // says where it listens. Started() is false when it ended instead (its standard error is
  // then in Errors()).
  explicit ServerProcess(const std::vector<std::string>& args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return !base_.empty(); }
  // "http://127.0.0.1:PORT"
  const std::string& Base() const { return base_; }
  int Port() const;
  // Its resident memory in bytes (0 when not running).
  size_t ResidentBytes() const;
  pid_t Pid() const { return pid_; }
  // Ends the process at once with SIGKILL, as a crash would.
  void Kill();
  // Stops the process in its tracks (SIGSTOP) or lets it go on (SIGCONT): a server too
  // busy to take connections.
  void Freeze(bool frozen);
  // Stops the process with SIGTERM and returns its exit status (or 128 + signal); -1 when it
  // was not running, -2 when it did not end within `seconds` (it is then killed).
  int Stop(double seconds = 20);
  // Runs the server with `args` until it ends by itself and returns its exit status, with
  // its standard error in `errors`. For start-up failures and --help.
  static int RunToEnd(const std::vector<std::string>& args, std::string& output,
                      std::string& errors);

  const std::string& Errors() const { return errors_; }

 private:
  pid_t pid_ = -1;
  std::string base_;
  std::string errors_;
};

// The path of the built afr-result-server.
std::string ResultServerProgram();
