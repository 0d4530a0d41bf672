#include "server/http_front.h"

#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "server/result_service.h"
#include "server/result_store.h"

namespace {

constexpr size_t kWorkers = 32;

void Answer(httplib::Response& response, const TReply& reply) {
  response.status = reply.Status;
  response.set_content(reply.Body, reply.ContentType.c_str());
  response.set_header("Cache-Control", "no-store");
}

// cpp-httplib listens with a queue of only 5 pending connections. Many games connecting
// at once overflow it, and each dropped connection attempt costs its client a second
// before it tries again. Listening again on the same socket widens the queue; the library
// does not hand out its socket, so it is found among the process's own.
void WidenListenQueue(int port) {
  const long last = sysconf(_SC_OPEN_MAX) > 0 ? std::min(sysconf(_SC_OPEN_MAX), 4096L) : 1024L;
  for (int fd = 3; fd < last; ++fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
    int bound = 0;
    if (address.ss_family == AF_INET)
      bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    else if (address.ss_family == AF_INET6)
      bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    if (bound == port) listen(fd, SOMAXCONN);
  }
}

}  // namespace

sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGUSR1);  // only for ending the waiting thread of ServeResults
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  return stopSignals;
}

bool ServeResults(ResultService& service, const std::string& bind, int port) {
  httplib::Server server;
  // Each connection holds a worker while it is read: more workers than the library's
  // default of eight, and short idle and read times, so a few slow or idle clients cannot
  // hold up the rest.
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(2);
  server.set_keep_alive_max_count(100);
  // A body only with the upload of a replay; a longer one is refused unread (status 413).
  server.set_payload_max_length(kMaxReplayUpload);
  // The request line is checked before anything else: method, target and version with
  // their two spaces and the closing CR LF. cpp-httplib itself stops reading a longer line
  // at the same length; this check keeps the rule whatever the library version does.
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    const size_t line = request.method.size() + request.target.size() + request.version.size() + 4;
    if (line > kMaxRequestLine) {
      Answer(response, {414, "text/plain; charset=utf-8", "ERR request line too long"});
      return httplib::Server::HandlerResponse::Handled;
    }
    const bool replayUpload = request.method == "POST" && request.path == kReplayPath;
    if (request.method != "GET" && request.method != "HEAD" && !replayUpload) {
      Answer(response, {405, "text/plain; charset=utf-8", "ERR method"});
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get(".*", [&service](const httplib::Request& request, httplib::Response& response) {
    const std::string& target = request.target;
    size_t question = target.find('?');
    std::string path = target.substr(0, question);
    std::string query = question == std::string::npos ? "" : target.substr(question + 1);
    try {
      Answer(response, service.Handle(path, query, request.remote_addr));
    } catch (const StoreError& error) {
      std::cerr << "afr-result-server: " << error.what() << std::endl;
      Answer(response, {503, "text/plain; charset=utf-8", "ERR store"});
    }
  });
  server.Post(
      kReplayPath, [&service](const httplib::Request& request, httplib::Response& response) {
        const std::string& target = request.target;
        size_t question = target.find('?');
        std::string query = question == std::string::npos ? "" : target.substr(question + 1);
        try {
          Answer(response, service.UploadReplay(query, request.body, request.remote_addr));
        } catch (const StoreError& error) {
          std::cerr << "afr-result-server: " << error.what() << std::endl;
          Answer(response, {503, "text/plain; charset=utf-8", "ERR store"});
        }
      });
  int bound = port;
  if (port == 0) {
    bound = server.bind_to_any_port(bind);
  } else if (!server.bind_to_port(bind, port)) {
    bound = -1;
  }
  if (bound <= 0) {
    std::cerr << "afr-result-server: cannot listen on " << bind << ":" << port << std::endl;
    return false;
  }
  WidenListenQueue(bound);

  // SIGTERM (a service manager's stop) and SIGINT end the server gracefully: it stops
  // taking connections and finishes the requests under way. The signals are blocked in
  // every thread, and one thread waits for them.
  // A signal may come before the listener runs, when its stop would do nothing: the stop is
  // repeated until the listener has ended.
  sigset_t stopSignals = BlockStopSignals();
  std::atomic<bool> listening{true};
  std::thread stopper([&server, &stopSignals, &listening] {
    int received = 0;
    sigwait(&stopSignals, &received);
    while (listening) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  std::string shown = bind.find(':') != std::string::npos ? "[" + bind + "]" : bind;
  std::cout << "listening on http://" << shown << ":" << bound << std::endl;
  const bool served = server.listen_after_bind();
  listening = false;
  // Listening ended without a signal (an error): wake the waiting thread.
  pthread_kill(stopper.native_handle(), SIGUSR1);
  stopper.join();
  return served;
}
