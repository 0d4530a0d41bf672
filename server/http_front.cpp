#include "server/http_front.h"

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "server/address_range.h"
#include "server/result_service.h"
#include "server/result_store.h"
#include "server/work_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

TReply Refusal(int status, const std::string& reason) {
  return {status, "text/plain; charset=utf-8", "ERR " + reason};
}

// One request's work on the pool: the request in, the reply out.
struct TJob {
  TRequest request;
  TReply reply;
  bool abandoned = false;  // the front gave up waiting (it is stopping); read by the loop only
};

enum class TPhase { Head, Body, Work, Reply };

// What the front knows of one open connection. Touched by the reading thread only.
struct TConnection {
  MHD_Connection* handle = nullptr;
  int fd = -1;
  std::string peer;
  bool trusted = false;
  TPhase phase = TPhase::Head;
  Clock::time_point since;  // the start of the phase
  bool cut = false;
  // The request under way.
  std::string target;  // as sent, with its query
  bool started = false;
  TRequest request;
  size_t bodyLimit = 0;
  size_t bodyCounted = 0;  // its share of the bodies held in memory
  std::shared_ptr<TJob> job;
};

class Front {
 public:
  Front(ResultService& service, const TServerOptions& options)
      : service_(service),
        options_(options),
        limits_(options.Limits),
        pool_(std::make_unique<WorkPool>(limits_.Workers)) {}

  bool Serve();

 private:
  static MHD_Result Accept(void* self, const sockaddr* address, socklen_t);
  static void Notify(void* self, MHD_Connection* handle, void** context,
                     MHD_ConnectionNotificationCode code);
  static void* UriLog(void* self, const char* uri, MHD_Connection* handle);
  static size_t KeepEscaped(void*, MHD_Connection*, char* text) { return std::strlen(text); }
  static void Completed(void* self, MHD_Connection* handle, void**, MHD_RequestTerminationCode);
  static MHD_Result Access(void* self, MHD_Connection* handle, const char* url, const char* method,
                           const char* version, const char* data, size_t* size, void**);

  MHD_Result Start(TConnection& connection, const char* method, const char* version);
  MHD_Result Take(TConnection& connection, const char* data, size_t* size);
  MHD_Result Dispatch(TConnection& connection);
  MHD_Result Answer(TConnection& connection, const TReply& reply);
  MHD_Result RefuseMidBody(TConnection& connection, const char* status, const char* body);
  void Forget(TConnection& connection);
  std::string ClientAddress(TConnection& connection);
  void ResumeFinished();
  void Sweep();
  void Cut(TConnection& connection);
  bool Listen();
  void StopGracefully();

  ResultService& service_;
  const TServerOptions& options_;
  const TServerLimits limits_;
  MHD_Daemon* daemon_ = nullptr;
  int doneSignal_ = -1;  // an eventfd: a worker finished a job
  std::unordered_set<TConnection*> connections_;
  std::map<std::string, unsigned> perAddress_;
  size_t bodiesInMemory_ = 0;
  std::mutex doneMutex_;
  std::vector<std::pair<TConnection*, std::shared_ptr<TJob>>> done_;
  std::unique_ptr<WorkPool> pool_;  // ended before the rest goes
};

TConnection* ConnectionOf(MHD_Connection* handle) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(handle, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<TConnection*>(info->socket_context) : nullptr;
}

bool Trusted(const TServerOptions& options, const sockaddr* address) {
  return std::any_of(options.TrustedProxies.begin(), options.TrustedProxies.end(),
                     [address](const TAddressRange& range) { return range.Contains(address); });
}

MHD_Result Front::Accept(void* self, const sockaddr* address, socklen_t) {
  Front& front = *static_cast<Front*>(self);
  if (Trusted(front.options_, address)) return MHD_YES;
  auto found = front.perAddress_.find(AddressText(address));
  const bool room =
      found == front.perAddress_.end() || found->second < front.limits_.ConnectionsPerAddress;
  return room ? MHD_YES : MHD_NO;
}

void Front::Notify(void* self, MHD_Connection* handle, void** context,
                   MHD_ConnectionNotificationCode code) {
  Front& front = *static_cast<Front*>(self);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    auto* connection = new TConnection;
    connection->handle = handle;
    if (auto* info = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_CONNECTION_FD))
      connection->fd = info->connect_fd;
    if (auto* info = MHD_get_connection_info(handle, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
      connection->peer = AddressText(info->client_addr);
      connection->trusted = Trusted(front.options_, info->client_addr);
    }
    connection->since = Clock::now();
    ++front.perAddress_[connection->peer];
    front.connections_.insert(connection);
    *context = connection;
    return;
  }
  auto* connection = static_cast<TConnection*>(*context);
  if (!connection) return;
  front.Forget(*connection);
  auto found = front.perAddress_.find(connection->peer);
  if (found != front.perAddress_.end() && --found->second == 0) front.perAddress_.erase(found);
  front.connections_.erase(connection);
  delete connection;
  *context = nullptr;
}

void* Front::UriLog(void*, const char* uri, MHD_Connection* handle) {
  // The target as sent, before the parser splits off and unescapes the query.
  if (TConnection* connection = ConnectionOf(handle)) connection->target = uri;
  return nullptr;
}

void Front::Completed(void* self, MHD_Connection* handle, void**, MHD_RequestTerminationCode) {
  if (TConnection* connection = ConnectionOf(handle)) {
    static_cast<Front*>(self)->Forget(*connection);
    connection->phase = TPhase::Head;
    connection->since = Clock::now();
  }
}

// Drops what the request under way holds.
void Front::Forget(TConnection& connection) {
  bodiesInMemory_ -= connection.bodyCounted;
  connection.bodyCounted = 0;
  connection.request = {};
  connection.target.clear();
  connection.started = false;
  connection.job.reset();
}

MHD_Result Front::Access(void* self, MHD_Connection* handle, const char*, const char* method,
                         const char* version, const char* data, size_t* size, void**) {
  Front& front = *static_cast<Front*>(self);
  TConnection* connection = ConnectionOf(handle);
  if (!connection) return MHD_NO;
  if (!connection->started) return front.Start(*connection, method, version);
  if (*size > 0) return front.Take(*connection, data, size);
  if (connection->job) {  // its work is done: the reply goes out
    const TReply reply = std::move(connection->job->reply);
    connection->job.reset();
    return front.Answer(*connection, reply);
  }
  return front.Dispatch(*connection);
}

// The request line and headers are in: everything that can be refused before the body is.
MHD_Result Front::Start(TConnection& connection, const char* method, const char* version) {
  connection.started = true;
  connection.phase = TPhase::Body;
  connection.since = Clock::now();
  const std::string& target = connection.target;
  const size_t line = std::strlen(method) + target.size() + std::strlen(version) + 4;
  if (line > limits_.RequestLine) return Answer(connection, Refusal(414, "request line too long"));
  if (auto* info =
          MHD_get_connection_info(connection.handle, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE)) {
    if (info->header_size > line + limits_.Headers)
      return Answer(connection, Refusal(431, "headers too large"));
  }
  TRequest& request = connection.request;
  const size_t question = target.find('?');
  request.Method = method;
  request.Path = target.substr(0, question);
  request.Query = question == std::string::npos ? "" : target.substr(question + 1);
  request.Address = ClientAddress(connection);
  if (auto refused = service_.RefuseEarly(request.Method, request.Path))
    return Answer(connection, *refused);
  connection.bodyLimit = service_.BodyLimit(request.Method, request.Path);
  const char* length =
      MHD_lookup_connection_value(connection.handle, MHD_HEADER_KIND, "Content-Length");
  const bool chunked =
      MHD_lookup_connection_value(connection.handle, MHD_HEADER_KIND, "Transfer-Encoding");
  size_t declared = 0;
  if (length) {
    auto [end, error] = std::from_chars(length, length + std::strlen(length), declared);
    if (error != std::errc()) declared = SIZE_MAX;  // too long a number: too long a body
  }
  if (connection.bodyLimit == 0 && (declared > 0 || chunked))
    return Answer(connection, Refusal(413, "no body taken here"));
  if (declared > connection.bodyLimit) return Answer(connection, Refusal(413, "replay size"));
  return MHD_YES;
}

// A piece of the body: kept while the whole stays within its bound.
MHD_Result Front::Take(TConnection& connection, const char* data, size_t* size) {
  std::string& body = connection.request.Body;
  if (body.size() + *size > connection.bodyLimit)
    return RefuseMidBody(connection, "413 Content Too Large", "ERR replay size");
  if (bodiesInMemory_ + *size > limits_.BodiesInMemory)
    return RefuseMidBody(connection, "503 Service Unavailable", "ERR busy");
  body.append(data, *size);
  bodiesInMemory_ += *size;
  connection.bodyCounted += *size;
  *size = 0;
  return MHD_YES;
}

// The whole request is in: its work goes to the pool while the connection waits, suspended.
MHD_Result Front::Dispatch(TConnection& connection) {
  // What needs no store is answered here and now.
  if (auto reply = service_.ReplyAtOnce(connection.request)) return Answer(connection, *reply);
  auto job = std::make_shared<TJob>();
  job->request = std::move(connection.request);
  connection.job = job;
  connection.phase = TPhase::Work;
  connection.since = Clock::now();
  MHD_suspend_connection(connection.handle);
  pool_->Post([this, job, target = &connection] {
    try {
      job->reply = service_.Serve(job->request);
    } catch (const StoreError& error) {
      std::cerr << "afr-result-server: " << error.what() << std::endl;
      job->reply = Refusal(503, "store");
    } catch (const std::exception& error) {
      std::cerr << "afr-result-server: " << error.what() << std::endl;
      job->reply = Refusal(500, "server");
    }
    job->request.Body.clear();
    job->request.Body.shrink_to_fit();
    {
      std::lock_guard lock(doneMutex_);
      done_.emplace_back(target, job);
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(doneSignal_, &one, sizeof one);
  });
  return MHD_YES;
}

// The parser takes a reply only before the body or after all of it; a body that passes its
// bound midway is answered on the socket directly, and the connection closed unread.
MHD_Result Front::RefuseMidBody(TConnection& connection, const char* status, const char* body) {
  Forget(connection);
  connection.started = true;
  const std::string reply = std::string("HTTP/1.1 ") + status +
                            "\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8"
                            "\r\nCache-Control: no-store\r\nContent-Length: " +
                            std::to_string(std::strlen(body)) + "\r\n\r\n" + body;
  if (connection.fd >= 0) {
    [[maybe_unused]] ssize_t sent =
        send(connection.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(connection.fd, SHUT_WR);
  }
  return MHD_NO;
}

MHD_Result Front::Answer(TConnection& connection, const TReply& reply) {
  connection.phase = TPhase::Reply;
  connection.since = Clock::now();
  MHD_Response* response = MHD_create_response_from_buffer(
      reply.Body.size(), const_cast<char*>(reply.Body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.ContentType.c_str());
  MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
  if (!reply.ContentDisposition.empty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_DISPOSITION,
                            reply.ContentDisposition.c_str());
  const MHD_Result queued =
      MHD_queue_response(connection.handle, static_cast<unsigned>(reply.Status), response);
  MHD_destroy_response(response);
  return queued;
}

// The socket's own address, or, from a trusted proxy, the last address of the last
// X-Forwarded-For header (the one the proxy added itself).
std::string Front::ClientAddress(TConnection& connection) {
  if (!connection.trusted) return connection.peer;
  std::string forwarded;
  MHD_get_connection_values(
      connection.handle, MHD_HEADER_KIND,
      [](void* last, MHD_ValueKind, const char* key, const char* value) {
        if (value && strcasecmp(key, "X-Forwarded-For") == 0)
          *static_cast<std::string*>(last) = value;
        return MHD_YES;
      },
      &forwarded);
  std::string item =
      forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
  item.erase(0, item.find_first_not_of(" \t"));
  item.erase(item.find_last_not_of(" \t") + 1);
  const std::string client = NormalAddress(item);
  return client.empty() ? connection.peer : client;
}

void Front::ResumeFinished() {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t taken = read(doneSignal_, &count, sizeof count);
  std::vector<std::pair<TConnection*, std::shared_ptr<TJob>>> done;
  {
    std::lock_guard lock(doneMutex_);
    done.swap(done_);
  }
  // A suspended connection cannot close, so the pointer is good unless its job was given up.
  for (auto& [connection, job] : done)
    if (!job->abandoned) MHD_resume_connection(connection->handle);
}

void Front::Cut(TConnection& connection) {
  if (connection.cut || connection.fd < 0) return;
  connection.cut = true;
  // The parser sees the connection end and closes it on its next turn.
  shutdown(connection.fd, SHUT_RDWR);
}

// Connections that keep their request or its body coming too slowly, or do not take their
// reply, are cut.
void Front::Sweep() {
  const auto now = Clock::now();
  // Near the connection limit, the connections that have waited longest for their request
  // make room, so that a new client is not refused because the slow ones hold every place.
  if (connections_.size() > limits_.Connections * 7 / 8) {
    std::vector<TConnection*> waiting;
    for (TConnection* connection : connections_)
      if (connection->phase == TPhase::Head && !connection->cut) waiting.push_back(connection);
    std::sort(waiting.begin(), waiting.end(),
              [](TConnection* a, TConnection* b) { return a->since < b->since; });
    const size_t excess = connections_.size() - limits_.Connections * 3 / 4;
    for (size_t i = 0; i < waiting.size() && i < excess; ++i) Cut(*waiting[i]);
  }
  for (TConnection* connection : connections_) {
    const double seconds = std::chrono::duration<double>(now - connection->since).count();
    switch (connection->phase) {
      case TPhase::Head:
        if (seconds > limits_.HeaderSeconds) Cut(*connection);
        break;
      case TPhase::Body:
        if (seconds > limits_.BodyGraceSeconds &&
            static_cast<double>(connection->request.Body.size()) <
                static_cast<double>(limits_.BodyBytesPerSecond) *
                    (seconds - limits_.BodyGraceSeconds))
          Cut(*connection);
        break;
      case TPhase::Work:
        break;
      case TPhase::Reply:
        if (seconds > limits_.ReplySeconds) Cut(*connection);
        break;
    }
  }
}

bool ResolveBind(const std::string& bind, int port, sockaddr_storage& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(bind.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
    return false;
  std::memcpy(&address, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  return true;
}

bool Front::Listen() {
  sockaddr_storage address{};
  if (!ResolveBind(options_.Bind, options_.Port, address)) return false;
  // Turbo: reads and writes are tried before asking epoll, and a finished connection is
  // closed without a shutdown() first; a fifth of a request's cost on loopback.
  unsigned flags = MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO;
  if (address.ss_family == AF_INET6) flags |= MHD_USE_IPv6;
  daemon_ = MHD_start_daemon(
      flags, static_cast<uint16_t>(options_.Port), &Front::Accept, this, &Front::Access, this,
      MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_CONNECTION_LIMIT, limits_.Connections,
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.IdleSeconds),
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.ConnectionMemory, MHD_OPTION_NOTIFY_CONNECTION,
      &Front::Notify, this, MHD_OPTION_NOTIFY_COMPLETED, &Front::Completed, this,
      MHD_OPTION_URI_LOG_CALLBACK, &Front::UriLog, this, MHD_OPTION_UNESCAPE_CALLBACK,
      &Front::KeepEscaped, this, MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(SOMAXCONN),
      MHD_OPTION_SIGPIPE_HANDLED_BY_APP, 1, MHD_OPTION_END);
  return daemon_ != nullptr;
}

bool Front::Serve() {
  // Every connection is a file descriptor: room for the connection limit and the rest.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < limits_.Connections + 256) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, limits_.Connections + 256);
    setrlimit(RLIMIT_NOFILE, &files);
  }
  if (!Listen()) {
    std::cerr << "afr-result-server: cannot listen on " << options_.Bind << ":" << options_.Port
              << std::endl;
    return false;
  }
  sigset_t stopSignals = BlockStopSignals();
  const int stop = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
  doneSignal_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  const int events = epoll_create1(EPOLL_CLOEXEC);
  const int parser = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
  for (int fd : {parser, stop, doneSignal_}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(events, EPOLL_CTL_ADD, fd, &event);
  }
  const int bound = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  const std::string shown =
      options_.Bind.find(':') != std::string::npos ? "[" + options_.Bind + "]" : options_.Bind;
  std::cout << "listening on http://" << shown << ":" << bound << std::endl;

  // A stop signal that came before this point waits in the signalfd: none is lost.
  bool stopping = false;
  auto lastSweep = Clock::now();
  while (!stopping) {
    int wait = 50;
    MHD_UNSIGNED_LONG_LONG due = 0;
    if (MHD_get_timeout(daemon_, &due) == MHD_YES)
      wait = static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(due, 50));
    epoll_event ready[4];
    const int count = epoll_wait(events, ready, 4, wait);
    for (int i = 0; i < count; ++i) {
      if (ready[i].data.fd == stop) stopping = true;
      if (ready[i].data.fd == doneSignal_) ResumeFinished();
    }
    MHD_run(daemon_);
    if (Clock::now() - lastSweep >= std::chrono::milliseconds(50)) {
      Sweep();
      lastSweep = Clock::now();
    }
  }
  StopGracefully();
  close(events);
  close(stop);
  close(doneSignal_);
  return true;
}

// Takes no more connections, lets the requests under way finish for up to 5 s (each store call
// ends within 2 s, so the whole stop stays within 10 s), answers the rest "503 ERR stopping"
// and ends.
void Front::StopGracefully() {
  const MHD_socket listener = MHD_quiesce_daemon(daemon_);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  auto working = [this] {
    return std::count_if(connections_.begin(), connections_.end(),
                         [](TConnection* c) { return c->phase == TPhase::Work; });
  };
  while (working() > 0 && Clock::now() < deadline) {
    pollfd done{doneSignal_, POLLIN, 0};
    poll(&done, 1, 20);
    ResumeFinished();
    MHD_run(daemon_);
  }
  for (TConnection* connection : connections_) {
    if (connection->phase != TPhase::Work || !connection->job) continue;
    connection->job->abandoned = true;
    auto answer = std::make_shared<TJob>();
    answer->reply = Refusal(503, "stopping");
    connection->job = answer;
    MHD_resume_connection(connection->handle);
  }
  // A last moment for the replies to go out.
  for (int i = 0; i < 5; ++i) {
    MHD_run(daemon_);
    usleep(10000);
  }
  MHD_stop_daemon(daemon_);
  pool_.reset();  // waits for the work still under way, which then goes nowhere
  if (listener != MHD_INVALID_SOCKET) close(listener);
}

}  // namespace

sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  return stopSignals;
}

bool ServeResults(ResultService& service, const TServerOptions& options) {
  Front front(service, options);
  return front.Serve();
}
