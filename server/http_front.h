#pragma once
// The HTTP side of the result server, by GNU libmicrohttpd: one thread reads and writes
// every connection (epoll), turns the bytes into a TRequest and the TReply into bytes, and
// keeps the bounds of TServerLimits; the ResultService's work runs on a small pool of
// workers, so an open connection costs memory only, never a thread.
#include <signal.h>

#include <string>

#include "server/server_options.h"

class ResultService;

// Listens on options.Bind:options.Port (0: a free port) and serves until SIGTERM or SIGINT.
// Prints "listening on http://ADDRESS:PORT" once ready. Returns false, after saying why on
// standard error, when it cannot listen.
bool ServeResults(ResultService& service, const TServerOptions& options);

// Blocks the stop signals (SIGTERM and SIGINT) in the calling thread and in every thread it
// starts afterwards; returns that set. The server waits for them in its reading thread.
sigset_t BlockStopSignals();
