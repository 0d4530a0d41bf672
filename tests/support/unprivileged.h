#pragma once
// Permission tests that also bind when the suite runs as root (as CI does): the test's
// body runs in a forked child that, when started as root, drops to the user "nobody".
#include <filesystem>
#include <functional>
#include <string>

// Runs `body` in a child process, as "nobody" when this process is root, and returns what
// the body returned: empty when every check held, else what failed. A child that dies or
// does not finish within `seconds` is reported as a failure too (and killed).
std::string RunUnprivileged(const std::function<std::string()>& body, int seconds = 60);

// Makes `folder` the child's own (owned by "nobody" when this process is root).
void HandToUnprivileged(const std::filesystem::path& folder);

// Adds "what" to `failures` unless `holds`: the checks of a body run in the child.
inline void Check(bool holds, const std::string& what, std::string& failures) {
  if (!holds) failures += what + "\n";
}
