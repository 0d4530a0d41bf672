// afr-result-server: the result server of Asphalt Feud Riders.
#include <csignal>
#include <iostream>

#include "server/http_front.h"
#include "server/result_service.h"
#include "server/result_store.h"
#include "server/server_options.h"

int main(int argc, char** argv) {
  TServerOptions options = ParseServerOptions({argv + 1, argv + argc}, std::cerr);
  if (options.ShowHelp) {
    std::cout << ServerHelp();
    return options.Valid ? 0 : 2;
  }
  if (!options.Valid) return 2;
  // A client that goes away mid-reply must not end the server.
  std::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<ResultStore> store;
  try {
    store = OpenResultStore(options.Database);
  } catch (const StoreError& error) {
    std::cerr << "afr-result-server: " << error.what() << std::endl;
    return 1;
  }
  ResultService service(*store, options.RateLimit);
  return ServeResults(service, options.Bind, options.Port) ? 0 : 1;
}
