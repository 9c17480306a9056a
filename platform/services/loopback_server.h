#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct ServerRequest {
  std::string method;
  std::string path;  // still escaped, without the query
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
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
  // The same key in the address, for a page that the player's browser opens.
  static constexpr const char* kKeyQuery = "localKey";
  // Answered with 204 by every server, for a caller that holds the key.
  static constexpr const char* kHealthPath = "/health";

  // Throws IoError if no port can be had. Tests may give peers less time.
  explicit LoopbackServer(Handler handler, double requestSeconds = kRequestSeconds);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:port"
  const std::string& Address() const { return _address; }

 private:
  struct State;

  std::unique_ptr<State> _state;
  std::string _address;
};

}  // namespace platform
