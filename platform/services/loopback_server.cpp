#include "platform/services/loopback_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/async/threads.h"
#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/net/http.h"
#include "engine/net/own_sockets.h"
#include "platform/services/loopback_parser.h"
#include "platform/services/peer_user.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

using Clock = std::chrono::steady_clock;

// Handlers may wait on their store; the connections themselves never take one of these.
constexpr size_t kWorkers = 4;
// Taken off the limit for connections that are not the game's own; see Accept.
constexpr size_t kKeptForTheGame = 16;
// 24 bytes make 32 base64url characters with no padding left over.
constexpr size_t kKeyBytes = 24;
constexpr size_t kReadChunk = 16 << 10;

// A request that a ticket stands for.
struct Ticketed {
  std::string method, path;
  std::map<std::string, std::string> query;
};

// This process's servers, for the browser's one-time addresses.
struct Servers {
  std::mutex mutex;
  std::vector<LoopbackServer*> all;
};
// Built on first use, so a server can register itself whenever it is constructed.
Servers& LiveServers() {
  static Servers servers;
  return servers;
}

// Moves from reading, to waiting on a worker, to writing, and after an early refusal on to
// draining. An empty reply on a handled connection means that a worker still has it; a composed
// reply is never empty, as it has at least a status line. Once the descriptor is closed it is -1,
// and the loop removes the entry at the end of its round.
struct Connection {
  int fd = -1;
  Clock::time_point deadline;
  RequestReader reader;
  std::string reply;  // Once it is known.
  size_t written = 0;
  bool isHandled = false;   // With a worker, or answered.
  bool isDraining = false;  // Answered early: what the peer still sends is read and dropped.
};

// The length counts bytes of the body. Each connection carries one request, which is why the reply
// announces that it closes.
std::string Compose(const ServerReply& reply) {
  const std::string location = reply.location.empty() ? "" : "Location: " + reply.location + "\r\n";
  return fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: {}\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}",
      reply.status, StatusText(reply.status), reply.contentType, location, reply.body.size(),
      reply.body);
}

}  // namespace

// What the threads share. It lives on the heap behind the server's pointer, so the references the
// threads hold stay good until its destructor has joined them.
struct LoopbackServer::State {
  Handler handler;
  double requestSeconds = 0;
  uid_t player = 0;
  sockaddr_in local{};
  std::string key;
  // The wake descriptor is an eventfd that the loop polls beside the sockets, so that a worker or
  // the destructor can interrupt its wait.
  int listener = -1, wake = -1;
  std::jthread loop;
  std::vector<std::jthread> workers;

  std::mutex mutex;
  std::condition_variable work;
  // The pointers in both queues stay valid because a list does not move its elements, and the loop
  // never erases a connection that a worker has.
  std::deque<std::pair<Connection*, ServerRequest>> jobs;
  std::deque<std::pair<Connection*, std::string>> replies;
  std::map<std::string, Ticketed> tickets;  // by token
  std::deque<std::string> ticketOrder;      // oldest first
  bool ending = false;

  std::list<Connection> connections;  // Only the loop's thread touches these.

  Clock::time_point Deadline() const {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(requestSeconds));
  }

  void Wake() const {
    const uint64_t one = 1;
    // A failed write may be ignored: it is refused when the counter is full, and then the
    // descriptor is readable already and the loop wakes anyway.
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }

  std::string Ticket(std::string_view method, std::string_view target);
  bool Spend(ServerRequest& request);
  void Serve();
  void Work();
  void Accept();
  void Read(Connection& connection);
  void Write(Connection& connection);
  void Answer(Connection& connection, const ServerReply& reply);
  void TakeReplies();

  // The threads wait for `ending`, so they are told before they are joined: also when the server
  // could start only some of them, as where the system has no room for another thread.
  ~State();
};

// The threads are joined before any descriptor is closed, since the loop could otherwise poll or
// read a number that the system has given to something else. The descriptors may still be -1 if
// construction failed early.
LoopbackServer::State::~State() {
  {
    const std::scoped_lock lock(mutex);
    ending = true;
  }
  work.notify_all();
  if (wake >= 0) Wake();
  if (loop.joinable()) loop.join();
  for (std::jthread& worker : workers) worker.join();
  for (Connection& connection : connections) {
    if (connection.fd >= 0) close(connection.fd);
  }
  if (listener >= 0) close(listener);
  if (wake >= 0) close(wake);
}

// The loop thread's whole life. Each round rebuilds the poll list, takes finished replies,
// accepts, reads and writes, and last of all sweeps out what is closed or late. Erasing waits for
// the sweep because the pointers gathered at the start of the round are used until then.
void LoopbackServer::State::Serve() {
  while (true) {
    // The first two entries are fixed, so the connection at place i in the order has its events at
    // i + 2.
    std::vector<pollfd> watched{{wake, POLLIN, 0}, {listener, POLLIN, 0}};
    std::vector<Connection*> order;
    Clock::time_point soonest = Clock::now() + std::chrono::seconds(1);
    for (Connection& connection : connections) {
      if (connection.isHandled && connection.reply.empty()) continue;  // With a worker.
      const bool reads = connection.reply.empty() || connection.isDraining;
      watched.push_back({connection.fd, short(reads ? POLLIN : POLLOUT), 0});
      order.push_back(&connection);
      soonest = std::min(soonest, connection.deadline);
    }
    // Rounded up: with 0.4 ms left, rounding down would poll with no wait, again and again, until
    // the deadline came. A deadline already past gives a negative wait, which poll would take as
    // forever, hence the floor of 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
    poll(watched.data(), watched.size(), static_cast<int>(std::max<int64_t>(wait.count(), 0)));

    if (watched[0].revents) {
      uint64_t count = 0;
      // Reading sets the counter back to zero; otherwise the descriptor would stay readable and
      // the loop would spin.
      [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
      const std::scoped_lock lock(mutex);
      if (ending) return;
    }
    TakeReplies();
    if (watched[1].revents & POLLIN) Accept();
    for (size_t i = 0; i < order.size(); ++i) {
      const short events = watched[i + 2].revents;
      // A hang-up or error goes to Read, where the receive call reports it and the connection is
      // closed.
      if (events & (POLLIN | POLLHUP | POLLERR)) Read(*order[i]);
      if (events & POLLOUT) Write(*order[i]);
    }
    // A peer that is too slow, or has gone, is let go; one with a worker waits for its reply.
    const Clock::time_point now = Clock::now();
    for (auto it = connections.begin(); it != connections.end();) {
      // A connection with a worker is spared however late it is, because the worker's reply will
      // come back with a pointer to it.
      const bool late = now >= it->deadline && !(it->isHandled && it->reply.empty());
      if (it->fd < 0 || late) {
        if (it->fd >= 0) close(it->fd);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Has the ordinary reader parse the target as a made-up request, so a ticket's path and query are
// decoded just as they would be from the network. The map and the order queue must hold the same
// tokens, so whatever changes one changes the other.
std::string LoopbackServer::State::Ticket(std::string_view method, std::string_view target) {
  RequestReader reader;
  reader.Take(fmt::format("{} {} HTTP/1.1\r\n\r\n", method, target));
  if (!reader.IsComplete() || reader.Refusal() || target.empty() || target[0] != '/') {
    throw ArgumentError(fmt::format("'{}' is no path with a query", target));
  }
  ServerRequest parsed = reader.TakeRequest();
  std::string token = ToBase64Url(RandomBytes(kKeyBytes));
  const std::scoped_lock lock(mutex);
  // At the limit the oldest ticket gives way, and its address stops working though nobody used it.
  if (tickets.size() >= kMaxTickets) {
    tickets.erase(ticketOrder.front());
    ticketOrder.pop_front();
  }
  tickets[token] = {std::string(method), std::move(parsed.path), std::move(parsed.query)};
  ticketOrder.push_back(token);
  return kTicketPath + token;
}

// A ticket's request takes the place of the one that brought it, once.
bool LoopbackServer::State::Spend(ServerRequest& request) {
  if (!request.path.starts_with(kTicketPath)) return false;
  const std::string token = request.path.substr(std::string_view(kTicketPath).size());
  const std::scoped_lock lock(mutex);
  const auto found = tickets.find(token);
  // A wrong method leaves the ticket unspent, so the right request can still use it.
  if (found == tickets.end() || found->second.method != request.method) return false;
  request.path = std::move(found->second.path);
  request.query = std::move(found->second.query);
  tickets.erase(found);
  std::erase(ticketOrder, token);
  return true;
}

void LoopbackServer::State::Accept() {
  // Takes every waiting connection; the listener does not block, so accept4 fails once there are
  // none left.
  while (true) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Another user's connection never takes a place, however many of them come, and the game's
    // own have places that no other connection of the player's can take.
    const bool isOwn = player == geteuid() && OwnSockets::Holds(peer);
    // With the limit at n, the game's own connections may fill all n places and the player's
    // others stop at n - 16. The count is tested before the peer's user, which spares the look-up
    // when there is no room.
    const size_t places = isOwn ? kMaxConnections : kMaxConnections - kKeptForTheGame;
    if (connections.size() >= places ||
        (!isOwn && !PeerUser::IsPlayer(PeerUser::Protocol::Tcp, peer, local, player))) {
      close(fd);
      continue;
    }
    connections.push_back({.fd = fd, .deadline = Deadline()});
  }
}

// Reads until the socket has no more for now, the request is complete or it is refused. The socket
// does not block, so EAGAIN means to wait for the next poll, and what has arrived so far stays in
// the reader.
void LoopbackServer::State::Read(Connection& connection) {
  char bytes[kReadChunk];
  if (connection.isDraining) {
    while (true) {
      const ssize_t count = recv(connection.fd, bytes, sizeof bytes, 0);
      if (count > 0) continue;
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
      // The -1 marks the entry for the sweep and keeps the descriptor from being closed twice.
      close(std::exchange(connection.fd, -1));
      return;
    }
  }
  if (connection.isHandled) return;
  while (true) {
    const ssize_t count = recv(connection.fd, bytes, sizeof bytes, 0);
    // The peer ended or failed before its request was whole, so there is nobody to answer.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      close(std::exchange(connection.fd, -1));
      return;
    }
    if (count < 0) return;
    connection.reader.Take({bytes, static_cast<size_t>(count)});
    if (const std::optional<int> refusal = connection.reader.Refusal()) {
      return Answer(connection, {.status = *refusal, .body = {}, .contentType = "text/plain"});
    }
    if (connection.reader.IsComplete()) break;
  }
  ServerRequest request = connection.reader.TakeRequest();
  // The reader keeps header names in lower case. The key is taken out once compared, so that
  // handlers do not see it.
  const auto given = request.headers.find(ToLower(kKeyHeader));
  const bool byHeader = given != request.headers.end() && SecretsEqual(given->second, key);
  if (given != request.headers.end()) request.headers.erase(given);
  // Spend must come first, even for a request with the right key: it puts the ticket's real path
  // and query in place, and the other order would skip that and hand on the ticket address.
  if (!Spend(request) && !byHeader) {
    return Answer(connection, {.status = 401,
                               .body = "This address has been used, or was never given out.",
                               .contentType = "text/plain"});
  }
  // Lets a handler give out further one-time addresses. It takes the mutex, so a handler must run
  // without it, as Work sees to.
  request.ticket = [this](std::string_view method, std::string_view target) {
    return Ticket(method, target);
  };
  // What asks whether the service is there at all.
  if (request.path == kHealthPath) {
    // Answered by the loop itself, so it works even while every worker is busy.
    return Answer(connection, {.status = 204, .body = {}, .contentType = "text/plain"});
  }
  // Set before the job is queued: from here the loop neither polls the connection nor drops it
  // until the reply is in.
  connection.isHandled = true;
  const std::scoped_lock lock(mutex);
  jobs.emplace_back(&connection, std::move(request));
  work.notify_one();
}

// For replies that need no worker. It sends nothing yet: the filled reply makes the next round
// poll for room to write, with a fresh deadline.
void LoopbackServer::State::Answer(Connection& connection, const ServerReply& reply) {
  connection.isHandled = true;
  connection.reply = Compose(reply);
  connection.deadline = Deadline();
}

void LoopbackServer::State::Write(Connection& connection) {
  while (connection.fd >= 0 && connection.written < connection.reply.size()) {
    // A send may take just part of the reply, so the written count carries over to the next round.
    // MSG_NOSIGNAL turns a vanished peer into an error; without it the signal could end the whole
    // process.
    const ssize_t count = send(connection.fd, connection.reply.data() + connection.written,
                               connection.reply.size() - connection.written, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (count <= 0) break;
    connection.written += static_cast<size_t>(count);
  }
  if (connection.fd < 0) return;
  // Refused before its body was all read: closing now, with bytes unread, would reset the
  // connection, and a peer still sending would lose the answer. Say no more, and drop the rest
  // until the peer ends or its time is up.
  if (connection.written == connection.reply.size() && connection.reader.Refusal()) {
    shutdown(connection.fd, SHUT_WR);
    connection.isDraining = true;
    connection.deadline = Deadline();
    return;
  }
  close(std::exchange(connection.fd, -1));
}

void LoopbackServer::State::TakeReplies() {
  std::deque<std::pair<Connection*, std::string>> done;
  {
    const std::scoped_lock lock(mutex);
    // Swapping empties the queue at once and keeps the lock short, so workers do not wait while
    // the replies are handed out.
    done.swap(replies);
  }
  for (auto& [connection, reply] : done) {
    connection->reply = std::move(reply);
    // The handler may have outlasted the old deadline, and without a new one the sweep would drop
    // the connection before its reply was written.
    connection->deadline = Deadline();
  }
}

void LoopbackServer::State::Work() {
  while (true) {
    std::unique_lock lock(mutex);
    work.wait(lock, [this] { return ending || !jobs.empty(); });
    // Ending comes before waiting jobs: those still queued are dropped, while a handler that is
    // already running is allowed to finish.
    if (ending) return;
    auto [connection, request] = std::move(jobs.front());
    jobs.pop_front();
    // The handler runs unlocked, so that other workers and the loop carry on and the handler
    // itself can make tickets.
    lock.unlock();

    ServerReply reply;
    // An exception that left the thread would end the process, so a failing handler becomes a 500
    // and its message goes only to the log.
    try {
      reply = handler(request);
    } catch (const std::exception& error) {
      Log::Error("A local service failed: {}", error.what());
      reply = {.status = 500, .body = {}, .contentType = "text/plain"};
    }
    lock.lock();
    replies.emplace_back(connection, Compose(reply));
    lock.unlock();
    Wake();
  }
}

// Sets up everything the threads read before starting them. If a step throws, the state's own
// destructor cleans up, as the server's destructor does not run for an object that was never
// finished.
LoopbackServer::LoopbackServer(Handler handler, double requestSeconds, std::optional<uid_t> player)
    : _state(std::make_unique<State>()) {
  State& state = *_state;
  state.handler = std::move(handler);
  state.requestSeconds = requestSeconds;
  state.player = player.value_or(geteuid());
  state.key = ToBase64Url(RandomBytes(kKeyBytes));
  state.listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Saved at once, since the eventfd call may overwrite errno.
  const int socketError = errno;
  state.wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const int wakeError = errno;
  if (state.listener < 0 || state.wake < 0) {
    const int error = state.listener < 0 ? socketError : wakeError;
    if (error == EMFILE || error == ENFILE)
      throw IoError(
          "A local service cannot start: the game has as many files open as it may (ulimit -n).");
    throw IoError(fmt::format("A local service cannot start: {}.", std::strerror(error)));
  }
  // Port 0 lets the system pick a free one, which getsockname then reads back for the address.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(state.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(state.listener, SOMAXCONN) != 0 ||
      getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw IoError("No port of 127.0.0.1 is free for a local service.");
  }
  state.local = address;
  _address = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

  try {
    state.loop = StartThread("local server", [&state] { state.Serve(); });
    for (size_t i = 0; i < kWorkers; ++i)
      state.workers.push_back(StartThread("local handler", [&state] { state.Work(); }));
  } catch (const std::system_error& error) {
    throw IoError(fmt::format("A local service cannot start its threads: {}", error.what()));
  }
  // Known to clients and browsers only once it serves.
  Http::AddOriginHeader(_address, {kKeyHeader, state.key});
  const std::scoped_lock lock(LiveServers().mutex);
  LiveServers().all.push_back(this);
}

// The reverse of the start: off the list first, so that OneTimeAddress can no longer find this
// server, then the header, and the threads last.
LoopbackServer::~LoopbackServer() {
  {
    const std::scoped_lock lock(LiveServers().mutex);
    std::erase(LiveServers().all, this);
  }
  Http::RemoveOriginHeaders(_address);
  _state.reset();
}

std::string LoopbackServer::Ticket(std::string_view method, std::string_view target) {
  return _state->Ticket(method, target);
}

// Gives nothing for an address that belongs to none of the servers here. The list stays locked
// while the ticket is made, which keeps the server from being destroyed meanwhile.
std::optional<std::string> LoopbackServer::OneTimeAddress(std::string_view url) {
  const std::scoped_lock lock(LiveServers().mutex);
  for (LoopbackServer* server : LiveServers().all) {
    const std::string& address = server->Address();
    // The slash keeps ports apart: a server on port 4100 would otherwise match an address on port
    // 41001, whose text begins the same.
    if (url.starts_with(address) && url.substr(address.size()).starts_with('/')) {
      return address + server->Ticket("GET", url.substr(address.size()));
    }
  }
  return std::nullopt;
}

}  // namespace platform
