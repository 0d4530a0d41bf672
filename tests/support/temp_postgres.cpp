/*
 * Builds a private PostgreSQL cluster. It picks an installed server's bin folder, makes a
 * temporary folder, runs initdb with a trust-authenticated superuser "afr", and starts the server
 * with pg_ctl on a port the system chose. Each failing step stores its reason in problem_ and
 * returns, so a step runs only after the earlier ones worked. Every program goes through Run,
 * which appends output to the folder's log and, as root, runs it as "postgres". The destructor
 * stops the server only when started_ is set, and removes any folder it made.
 */
#include "tests/support/temp_postgres.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The newest installed server's bin folder, or "".
std::string FindBinFolder() {
  std::vector<fs::path> found;
  std::error_code error;
  // With an error code, a missing /usr/lib/postgresql yields no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
    if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
      found.push_back(entry.path() / "bin");
  if (found.empty()) return "";
  // The last folder in path order is taken, e.g. .../16/bin over .../15/bin.
  std::sort(found.begin(), found.end());
  return found.back().string();
}

int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system assign a free loopback port, which getsockname reads back; the socket
  // is then closed so the server can take the port.
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

}  // namespace

TempPostgres::TempPostgres(bool durable) {
  bin_ = FindBinFolder();
  if (bin_.empty()) {
    missing_ = true;
    problem_ =
        "PostgreSQL server programs (initdb, pg_ctl) are not installed: apt-get install postgresql";
    return;
  }
  char pattern[] = "/tmp/afr-postgres-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so pattern then holds the folder's path.
  if (!mkdtemp(pattern)) {
    problem_ = "cannot make a temporary folder";
    return;
  }
  folder_ = pattern;
  data_ = folder_ + "/data";
  if (geteuid() == 0) {
    passwd* user = getpwnam("postgres");
    if (!user) {
      missing_ = true;
      problem_ = "running as root, and there is no \"postgres\" user to run initdb as";
      return;
    }
    runAs_ = "postgres";
    // initdb, run as postgres, must be able to create the data folder inside it.
    if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
      problem_ = "cannot hand the temporary folder to the postgres user";
      return;
    }
  }
  port_ = FreePort();
  // -A trust lets Address and CreateDatabase connect as afr without a password; --no-sync skips
  // initdb's flushes to disk.
  if (Run("initdb", "-D " + data_ + " -U afr -A trust --no-sync -E UTF8 --locale=C.UTF-8") != 0) {
    problem_ = "initdb failed (see " + folder_ + "/log)";
    return;
  }
  // -k puts the Unix socket in the temporary folder. The single quotes make pg_ctl pass the
  // options as one -o argument, and they survive Run's double quotes as root.
  const std::string options = "-p " + std::to_string(port_) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1" + (durable ? "" : " -c fsync=off");
  started_ = Run("pg_ctl", "-D " + data_ + " -l " + folder_ + "/log -w -t 60 -o '" + options +
                               "' start") == 0;
  if (!started_) problem_ = "pg_ctl could not start the cluster";
}

TempPostgres::~TempPostgres() {
  // Immediate mode ends the server at once, without waiting for its clients.
  if (started_) Run("pg_ctl", "-D " + data_ + " -m immediate -w stop");
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

int TempPostgres::Run(const std::string& program, const std::string& args) const {
  std::string command = bin_ + "/" + program + " " + args + " >>" + folder_ + "/log 2>&1";
  if (!runAs_.empty()) command = "runuser -u " + runAs_ + " -- sh -c \"" + command + "\"";
  // The cluster's programs start in a folder their user may read.
  command = "cd / && " + command;
  int status = std::system(command.c_str());
  // Gives -1 when the shell could not run or was ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TempPostgres::Freeze(bool frozen) {
  std::ifstream pidFile(data_ + "/postmaster.pid");
  long postmaster = 0;
  if (!(pidFile >> postmaster) || postmaster <= 0) return false;
  // The postmaster and the server processes it started (one per connection and its helpers).
  std::vector<long> processes{postmaster};
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The last ')' ends the command name, which may itself hold spaces or parentheses. The state
    // and parent ID follow it, so only direct children of the postmaster are collected.
    const size_t close = text.rfind(')');
    char state = 0;
    long parent = 0;
    if (close != std::string::npos &&
        std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
        parent == postmaster)
      processes.push_back(std::stol(name));
  }
  for (long pid : processes) kill(static_cast<pid_t>(pid), frozen ? SIGSTOP : SIGCONT);
  return true;
}

std::string TempPostgres::Address(const std::string& name) const {
  return "postgresql://afr@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

bool TempPostgres::CreateDatabase(const std::string& name) {
  return Run("createdb", "-h 127.0.0.1 -p " + std::to_string(port_) + " -U afr " + name) == 0;
}
