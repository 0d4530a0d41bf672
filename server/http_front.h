#pragma once
// The HTTP side of the result server: cpp-httplib listening, every GET handed to the
// ResultService, everything else refused.
#include <signal.h>

#include <string>

class ResultService;

// Request lines longer than this, counting their closing CR LF, are refused (status 414).
inline constexpr size_t kMaxRequestLine = 8 * 1024;

// Listens on `bind`:`port` (0: a free port) and serves until the process is stopped.
// Prints "listening on http://ADDRESS:PORT" once ready. Returns false, after saying why
// on standard error, when it cannot listen.
bool ServeResults(ResultService& service, const std::string& bind, int port);

// Blocks the stop signals (SIGTERM, SIGINT and the listener's own wake-up) in the calling
// thread and in every thread it starts afterwards; returns that set.
sigset_t BlockStopSignals();
