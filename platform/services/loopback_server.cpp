#include "platform/services/loopback_server.h"

#include <httplib.h>

#include <atomic>

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace platform {
namespace {

constexpr size_t kThreads = 2;

void Answer(const LoopbackServer::Handler& handler, const httplib::Request& in, std::string body,
            httplib::Response& out) {
  ServerRequest request{in.method,
                        in.target.substr(0, in.target.find('?')),
                        {in.params.begin(), in.params.end()},
                        {},
                        std::move(body)};
  for (const auto& [name, value] : in.headers) request.headers[engine::ToLower(name)] = value;
  const ServerReply reply = handler(request);
  out.status = reply.status;
  out.set_content(reply.body, reply.contentType);
}

// The library's own limit sees only the declared length, not chunked or compressed bodies.
void AnswerWithBody(const LoopbackServer::Handler& handler, const httplib::Request& in,
                    const httplib::ContentReader& read, httplib::Response& out) {
  std::string body;
  const auto append = [&](const char* bytes, size_t size) {
    body.append(bytes, size);
    return body.size() <= LoopbackServer::kMaxBodySize;
  };
  if (in.is_multipart_form_data()) {
    out.status = 415;
  } else if (read(append)) {
    Answer(handler, in, std::move(body), out);
  } else if (body.size() > LoopbackServer::kMaxBodySize) {
    out.status = 413;
  }
}

}  // namespace

struct LoopbackServer::State {
  httplib::Server server;
  std::atomic<bool> ended = false;
};

LoopbackServer::LoopbackServer(Handler handler) : _state(std::make_unique<State>()) {
  httplib::Server& server = _state->server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // The default options would let another process share the port.
  server.set_socket_options([](socket_t) {});
  server.set_tcp_nodelay(true);
  server.set_payload_max_length(kMaxBodySize);
  // A connection that is kept open would hold a thread, and hold up shutting down.
  server.set_keep_alive_max_count(1);
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port < 0) throw engine::IoError("No port of 127.0.0.1 is free for a local service.");
  _address = "http://127.0.0.1:" + std::to_string(port);

  // Callers may connect at once: they wait in the socket's queue until this thread accepts them.
  _listener = std::thread([state = _state.get(), handler = std::move(handler)] {
    const auto plain = [&](const httplib::Request& in, httplib::Response& out) {
      Answer(handler, in, {}, out);
    };
    const auto withBody = [&](const httplib::Request& in, httplib::Response& out,
                              const httplib::ContentReader& read) {
      AnswerWithBody(handler, in, read, out);
    };
    state->server.Get(".*", plain).Post(".*", withBody).Put(".*", withBody).Delete(".*", withBody);
    state->server.listen_after_bind();
    state->ended = true;
  });
}

LoopbackServer::~LoopbackServer() {
  // Stopping a server that has not begun to listen does nothing.
  while (!_state->server.is_running() && !_state->ended) std::this_thread::yield();
  _state->server.stop();
  _listener.join();
}

}  // namespace platform
