#pragma once
// Plays one replay with the game's executable (`--replay FILE --verify`) in a child process
// held on a short leash: no variables of the server's environment, a folder of its own made
// by mkdtemp, limits on memory, CPU time, open files and written file size, its own process
// group stopped when it runs over its time, and death with the server.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

inline constexpr int kReplaySecondsEach = 10;

// Plays a replay and returns the score it comes to; nothing when it is refused or does not
// reproduce its race.
using ReplayScorer = std::function<std::optional<int32_t>(const std::string& bytes)>;

// Set to stop the game playing now, and any later one, at once (the server is stopping):
// the scorer then returns nothing.
using ReplayStop = std::shared_ptr<std::atomic<bool>>;

// The scorer that runs `game` (the game's executable, in the folder with its Data/).
ReplayScorer GameProcessScorer(const std::string& game, int seconds = kReplaySecondsEach,
                               ReplayStop stop = nullptr);

// Removes the replay folders in the temporary folder left by servers no longer running (a
// server killed mid-replay); returns how many.
int RemoveLeftReplayFolders();
