#pragma once
// The bounds the result server keeps against clients that send too much, too slowly or too
// often. Each number is the smallest that never troubles a game and the largest that keeps
// one client (or a few thousand connections) from using up the server.
#include <cstddef>

struct TServerLimits {
  // A request line longer than this, method, target, version and CR LF, answers 414: the
  // longest the game sends is a submission of well under 1 KiB.
  size_t RequestLine = 8 * 1024;
  // All header lines together (the request line not counted) beyond this answer 431. The
  // game sends a handful of short headers.
  size_t Headers = 16 * 1024;
  // What one connection's parser may hold: the request line and headers above, with room
  // for the reply's headers. Anything longer is refused by the parser itself.
  size_t ConnectionMemory = 40 * 1024;
  // The only body taken is a replay upload; a replay of a long race grows to a few hundred
  // KiB, and 4 MiB leaves room for races far longer than any played so far.
  size_t ReplayBody = 4 * 1024 * 1024;
  // Bodies being received, all connections together, beyond which an upload is refused
  // (503) rather than held: 16 replays of the largest size.
  size_t BodiesInMemory = 64 * 1024 * 1024;
  // The request line and headers must have come within this many seconds, counted from
  // the connection's start or the end of its previous request.
  int HeaderSeconds = 10;
  // A body must come at this average rate at least (after a short start, below).
  size_t BodyBytesPerSecond = 8 * 1024;
  int BodyGraceSeconds = 2;
  // A connection with nothing under way is closed after this many seconds of silence.
  int IdleSeconds = 5;
  // A reply not taken by its client within this many seconds is dropped with its connection.
  int ReplySeconds = 10;
  // Open connections, in all and from one address (a trusted proxy excepted); more are
  // closed as soon as they are accepted. Past seven eighths of the limit, the connections
  // that have waited longest for their request are closed down to three quarters, so that
  // new clients still find room while slow ones crowd in.
  unsigned Connections = 1024;
  unsigned ConnectionsPerAddress = 32;
  // Threads that do the store's and the service's work; a connection holds none of them
  // while it is being read or written.
  int Workers = 8;
  // The per-address state of the rate limit remembers at most this many addresses, the
  // least recently seen forgotten first.
  size_t Addresses = 100000;
};
