/*
 * Builds a shell command with every argument single-quoted and stdout and stderr sent to files in
 * a temporary folder. Runs it through std::system, then reads back the exit status and both files.
 */
#include "tests/replay/run_game.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"

namespace {
// Each ' becomes '\'' (close the quote, add an escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q.append("'\\''");
    else
      q.push_back(c);
  }
  q.push_back('\'');
  return q;
}
}  // namespace

TGameRun RunGame(const std::vector<std::string>& args) {
  TempFolder folder;
  std::string command = "timeout 60 ./AsphaltFeudRiders";
  for (const auto& a : args) command.append(" ").append(Quoted(a));
  command.append(" >").append(Quoted((folder.path() / "out").string()));
  command.append(" 2>").append(Quoted((folder.path() / "err").string()));
  TGameRun run;
  int status = std::system(command.c_str());
  // A shell that did not exit normally gives -1.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = FileText(folder.path() / "out");
  run.Err = FileText(folder.path() / "err");
  return run;
}
