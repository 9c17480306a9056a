#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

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
};

// An HTTP server on a free port of 127.0.0.1. Starting costs a socket and a thread; the handler is
// called on the server's own threads, several at a time.
class LoopbackServer {
 public:
  using Handler = std::function<ServerReply(const ServerRequest&)>;
  static constexpr size_t kMaxBodySize = 1 << 20;

  // Throws IoError if no port can be had.
  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();

  // "http://127.0.0.1:port"
  const std::string& Address() const { return _address; }

 private:
  struct State;

  std::unique_ptr<State> _state;
  std::string _address;
  std::thread _listener;
};

}  // namespace platform
