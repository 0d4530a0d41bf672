// afr-result-server: the result server of Asphalt Feud Riders.
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "server/http_front.h"
#include "server/replay_verifier.h"
#include "server/result_service.h"
#include "server/result_store.h"
#include "server/server_options.h"

namespace {

// Without --game the server looks for the game where the build or the package puts it
// beside the server: build/game/ next to build/server/, /usr/games next to /usr/bin.
std::string GameBesideTheServer() {
  std::error_code error;
  const auto here = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return {};
  for (const auto& candidate : {here / "AsphaltFeudRiders", here / "../game/AsphaltFeudRiders",
                                here / "../games/asphalt-feud-riders"}) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  TServerOptions options = ParseServerOptions({argv + 1, argv + argc}, std::cerr);
  if (options.ShowHelp) {
    std::cout << ServerHelp();
    return options.Valid ? 0 : 2;
  }
  if (!options.Valid) return 2;
  // A client that goes away mid-reply must not end the server.
  std::signal(SIGPIPE, SIG_IGN);
  // The stop signals are blocked before any thread starts (the replay workers among them):
  // the listener takes them from a signalfd, so that one coming at any moment after this,
  // even before the listener runs, stops the server gracefully.
  BlockStopSignals();
  std::unique_ptr<ResultStore> store;
  try {
    store = OpenResultStore(options.Database);
  } catch (const StoreError& error) {
    std::cerr << "afr-result-server: " << error.what() << std::endl;
    return 1;
  }
  ResultService service(*store, options.RateLimit);
  std::unique_ptr<ReplayVerifier> verifier;
  if (options.Game.empty()) options.Game = GameBesideTheServer();
  if (!options.Game.empty()) {
    std::cerr << "afr-result-server: replays are played by " << options.Game << std::endl;
    // Folders of replays a killed server was playing are of no use now.
    RemoveLeftReplayFolders();
    // A stop ends the games under way at once; their replays stay pending.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    verifier = std::make_unique<ReplayVerifier>(
        *store, GameProcessScorer(options.Game, kReplaySecondsEach, stop), options.ReplaySpace,
        kReplayWorkers, [stop] { *stop = true; });
    service.SetVerifier(verifier.get());
  }
  return ServeResults(service, options) ? 0 : 1;
}
