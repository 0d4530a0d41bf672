// The server's systemd unit: well-formed, and hardened (systemd-analyze's exposure rating at
// most 2.5), where systemd-analyze is installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/game_harness.h"
#include "tests/support/server_process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kUnit =
    fs::path(AFR_SOURCE_DIR) / "server" / "systemd" / "afr-result-server.service";
const fs::path kManualPage = fs::path(AFR_SOURCE_DIR) / "packaging" / "afr-result-server.8";

// Runs a shell command; its exit status and what it printed (standard error too).
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveSystemdAnalyze() {
  std::string output;
  return RunCommand("command -v systemd-analyze", output) == 0;
}

TEST(SystemdUnit, StartsThePackagedServerAfterPostgresql) {
  std::ifstream in(kUnit);
  std::stringstream text;
  text << in.rdbuf();
  const std::string unit = text.str();
  ASSERT_FALSE(unit.empty()) << kUnit;
  EXPECT_NE(unit.find("\nExecStart=/usr/bin/afr-result-server "), std::string::npos);
  EXPECT_NE(unit.find("\nAfter=network-online.target postgresql.service\n"), std::string::npos);
}

TEST(SystemdUnit, IsHardenedAndPassesVerification) {
  if (!HaveSystemdAnalyze()) GTEST_SKIP() << "Skipped: systemd-analyze is not installed";
  std::string output;
  RunCommand("systemd-analyze security --offline=true '" + kUnit.string() + "'", output);
  const std::string mark = "Overall exposure level for afr-result-server.service: ";
  const size_t at = output.find(mark);
  ASSERT_NE(at, std::string::npos) << output;
  const double exposure = std::stod(output.substr(at + mark.size()));
  EXPECT_LE(exposure, 2.5) << output;

  // Verified as installed, but with the built server in place of the package's path.
  TempFolder folder;
  std::ifstream in(kUnit);
  std::stringstream text;
  text << in.rdbuf();
  std::string unit = text.str();
  const std::string packaged = "ExecStart=/usr/bin/afr-result-server";
  unit.replace(unit.find(packaged), packaged.size(), "ExecStart=" + ResultServerProgram());
  const fs::path copy = folder.path() / "afr-result-server.service";
  std::ofstream(copy) << unit;
  // The unit names its manual page, which verify looks up: the source's page stands in for
  // the installed one.
  fs::create_directories(folder.path() / "man" / "man8");
  fs::copy_file(kManualPage, folder.path() / "man" / "man8" / "afr-result-server.8");
  EXPECT_EQ(RunCommand("MANPATH='" + (folder.path() / "man").string() +
                           "' systemd-analyze verify '" + copy.string() + "'",
                       output),
            0)
      << output;
}

}  // namespace
