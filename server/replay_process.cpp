#include "server/replay_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every replay folder is named for the server that made it: "afr-replay-PID-XXXXXX".
const std::string kFolderPrefix = "afr-replay-";

// What the game may use while it plays one replay. Far more than a race needs (it runs
// headless, reads its data and one replay, and writes a line of JSON).
constexpr rlim_t kAddressSpace = 4ull << 30;
constexpr rlim_t kOpenFiles = 64;
constexpr rlim_t kFileSize = 16ull << 20;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "score" of the game's one line of JSON.
std::optional<int32_t> ScoreOf(const std::string& json) {
  const std::string key = "{\"score\":";
  if (json.compare(0, key.size(), key) != 0) return std::nullopt;
  char* end = nullptr;
  long score = std::strtol(json.c_str() + key.size(), &end, 10);
  if (end == json.c_str() + key.size() || *end != ',') return std::nullopt;
  return static_cast<int32_t>(score);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartGame(const char* game, const char* gameFolder, char* const argv[],
                            char* const env[], const char* out, pid_t server, int seconds) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != server) _exit(127);  // the server died before the line above
  setpgid(0, 0);
  const rlimit space{kAddressSpace, kAddressSpace};
  const rlimit cpu{static_cast<rlim_t>(seconds) + 1, static_cast<rlim_t>(seconds) + 2};
  const rlimit files{kOpenFiles, kOpenFiles};
  const rlimit written{kFileSize, kFileSize};
  setrlimit(RLIMIT_AS, &space);
  setrlimit(RLIMIT_CPU, &cpu);
  setrlimit(RLIMIT_NOFILE, &files);
  setrlimit(RLIMIT_FSIZE, &written);
  const int in = open("/dev/null", O_RDONLY);
  const int result = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int errors = open("/dev/null", O_WRONLY);
  if (in < 0 || result < 0 || errors < 0) _exit(127);
  dup2(in, 0);
  dup2(result, 1);
  dup2(errors, 2);
  // The game finds its Data/ in its working directory.
  if (gameFolder[0] && chdir(gameFolder) != 0) _exit(127);
  // The server blocks its stop signals in every thread; the game starts with none blocked.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(game, argv, env);
  _exit(127);
}

}  // namespace

ReplayScorer GameProcessScorer(const std::string& game, int seconds, ReplayStop stop) {
  if (!stop) stop = std::make_shared<std::atomic<bool>>(false);
  return [game, seconds, stop](const std::string& bytes) -> std::optional<int32_t> {
    if (*stop) return std::nullopt;
    const std::string pattern =
        (fs::temp_directory_path() / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX"))
            .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return std::nullopt;
    const fs::path folder = name.data();
    const fs::path replay = folder / "upload.afr-replay", out = folder / "out";
    std::ofstream(replay, std::ios::binary) << bytes;

    // Everything the child needs is made before the fork.
    const std::string gameFolder = fs::path(game).parent_path().string();
    const std::string replayArg = replay.string(), outPath = out.string();
    const std::string home = "HOME=" + folder.string();
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", home, "LANG=C.UTF-8",
                                            "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> env;
    for (std::string& item : environment) env.push_back(item.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(game.c_str()), const_cast<char*>("--replay"),
                    const_cast<char*>(replayArg.c_str()), const_cast<char*>("--verify"), nullptr};
    const pid_t server = getpid();
    const pid_t child = fork();
    if (child == 0)
      StartGame(game.c_str(), gameFolder.c_str(), argv, env.data(), outPath.c_str(), server,
                seconds);
    std::optional<int32_t> score;
    if (child > 0) {
      setpgid(child, child);  // also here, so that the kill below finds the group at once
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      int status = 0;
      pid_t done = 0;
      while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
             std::chrono::steady_clock::now() < deadline && !*stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (done == 0) {  // over its time, or the server stops
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
      } else if (done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        score = ScoreOf(ReadAll(out));
      }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return score;
  };
}

int RemoveLeftReplayFolders() {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kFolderPrefix, 0) != 0) continue;
    const long pid = std::atol(name.c_str() + kFolderPrefix.size());
    if (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    std::error_code ignored;
    if (fs::remove_all(entry.path(), ignored) > 0) ++removed;
  }
  return removed;
}
