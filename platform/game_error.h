#pragma once
// The one error type the game raises: a missing data file, a picture or wave name that a
// list does not hold, a display mode that cannot be set. The event loop catches it at the
// edge of every handler and shows its text in the error box.
#include <stdexcept>
#include <string>

class GameError : public std::runtime_error {
 public:
  explicit GameError(const std::string& message) : std::runtime_error(message) {}
};
