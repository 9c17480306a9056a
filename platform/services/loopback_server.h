#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ServerRequest {
  std::string method;
  std::string path;  // still escaped, without the query
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  // Gives a one-time address on this server for `method target`, as LoopbackServer::Ticket does:
  // for a page that leads the player's browser on to another.
  std::function<std::string(std::string_view method, std::string_view target)> ticket;
};

struct ServerReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string location;  // for a redirect
};

// An HTTP server on a free port of 127.0.0.1, for this run of the game alone: a request must carry
// the run's key in kKeyHeader, which this process's HTTP client adds by itself for the server's
// address, or it is refused with 401. The handler is called on the server's own threads, several
// at a time.
//
// Only the player's own connections are taken: the kernel tells who made each one, and another
// user's, or one whose maker cannot be told, is closed at once, so that it holds none of the places
// below. Some of them are kept for this process's own clients. The player's browser gets
// no key: an address in its hands (and so on a command line, which every user can read) is a
// ticket for one request, spent at its first use.
//
// Each connection must deliver its whole request within kRequestSeconds, however it trickles, and
// take its reply within as long again; slow peers wait in the one thread that reads and writes, so
// they never hold a handler's thread, and closing the server never waits for them.
class LoopbackServer {
 public:
  using Handler = std::function<ServerReply(const ServerRequest&)>;
  static constexpr size_t kMaxBodySize = 1 << 20;
  static constexpr size_t kMaxHeaderSize = 16 << 10;
  static constexpr size_t kMaxConnections = 64;
  static constexpr double kRequestSeconds = 5;
  static constexpr const char* kKeyHeader = "X-Local-Key";
  // Where tickets are taken; at most so many wait to be spent, the oldest going first.
  static constexpr const char* kTicketPath = "/once/";
  static constexpr size_t kMaxTickets = 64;
  // Answered with 204 by every server, for a caller that holds the key.
  static constexpr const char* kHealthPath = "/health";

  // Throws IoError if it cannot start, as where no port, no file or no thread can be had, and then
  // leaves nothing running. Tests may give peers less time, or take the player to be another user.
  explicit LoopbackServer(Handler handler, double requestSeconds = kRequestSeconds,
                          std::optional<uid_t> player = std::nullopt);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:port"
  const std::string& Address() const { return _address; }

  // A path on this server, kTicketPath and a random token, that stands for one request of
  // `method` to `target` (a path with its query) made with the key. It says nothing of the target.
  std::string Ticket(std::string_view method, std::string_view target);
  // For a page of one of this process's servers, the one-time address that the player's browser
  // is given in its place; nothing for an address that no such server serves.
  static std::optional<std::string> OneTimeAddress(std::string_view url);

 private:
  struct State;

  std::unique_ptr<State> _state;
  std::string _address;
};

}  // namespace platform
