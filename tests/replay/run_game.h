#pragma once
// Runs the built game (it lies in the working directory of every test) with arguments and
// returns its exit status and what it wrote. A run that takes longer than a minute is
// stopped and counts as a failure.
#include <string>
#include <vector>

struct TGameRun {
  int Status = -1;
  std::string Out, Err;
};

TGameRun RunGame(const std::vector<std::string>& args);
