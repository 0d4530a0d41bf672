// The game's own program started where no display can be reached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_harness.h"

// The child's environment is built from this one, the test process's own.
extern char** environ;

namespace {

// exited is true only when waitpid saw the child end within the limit. After a kill, status holds
// the kill instead. errors collects everything the child wrote to standard error.
struct TRun {
  bool exited = false;
  int status = -1;
  std::string errors;
  std::chrono::milliseconds took{0};
};

// Runs the program in `folder` with the environment minus `unset`, for at most `limit`.
TRun RunWithout(const std::filesystem::path& folder, const std::vector<std::string>& unset,
                std::chrono::milliseconds limit) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool drop = false;
    // An entry is dropped only when it begins with NAME=. For example, unsetting DISPLAY drops
    // "DISPLAY=:0" but keeps "DISPLAY_X=1".
    for (const std::string& name : unset) drop |= entry.rfind(name + "=", 0) == 0;
    if (!drop) env.push_back(entry);
  }
  std::vector<char*> envp;
  // envp points into the strings held by env, so env must not change until execve has run.
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = AFR_GAME_PROGRAM;
  char* argv[] = {program.data(), nullptr};

  int errPipe[2];
  EXPECT_EQ(pipe(errPipe), 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // The child's standard error goes into the pipe. Exit codes 120 and 121 mark a failed chdir
    // and a failed execve, so they cannot be mistaken for the game's own status 1.
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    close(errPipe[1]);
    if (chdir(folder.c_str()) != 0) _exit(120);
    execve(program.c_str(), argv, envp.data());
    _exit(121);
  }
  // Once the parent's write end is closed too, the read loop below reaches end of file as soon as
  // the child's last copy is gone.
  close(errPipe[1]);
  TRun run;
  // The child is polled every 5 ms until it ends or the limit passes, which is about 400 polls for
  // 2000 ms.
  while (std::chrono::steady_clock::now() - start < limit) {
    if (waitpid(pid, &run.status, WNOHANG) == pid) {
      run.exited = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  if (!run.exited) {
    // A child that outlives the limit is killed and then reaped, so status still gets filled.
    kill(pid, SIGKILL);
    waitpid(pid, &run.status, 0);
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(errPipe[0], buffer, sizeof buffer)) > 0) run.errors.append(buffer, n);
  close(errPipe[0]);
  return run;
}

TEST(NoDisplay, TheGameSaysSoAndEndsWithoutWritingSettings) {
  // The empty temporary folder is the working directory, so any file the game writes would show up
  // in it.
  TempFolder folder;
  TRun run = RunWithout(folder.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                        std::chrono::milliseconds(2000));
  ASSERT_TRUE(run.exited) << "still running after 2 s; standard error: " << run.errors;
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_NE(run.errors.find("No display found: start the game from a desktop session.\n"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Config.cfg"));
  // The game must end without creating anything at all in its folder, not just without Config.cfg.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
