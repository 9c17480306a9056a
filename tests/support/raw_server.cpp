/*
 * Listens on a loopback port and serves one connection after another on a thread of its own. Each
 * request is read until it is whole, recorded, and answered with the front of the script, after
 * which the connection is closed or left hanging. The test's thread fills the script and reads the
 * records while the server's thread does the reverse, so both are touched only under the mutex.
 */
#include "tests/support/raw_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

#include <stdexcept>

namespace engine {
namespace {

std::string HttpReply(int status, const std::string& body, const std::string& headers) {
  return fmt::format("HTTP/1.1 {} {}\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                     status, status == 200 ? "OK" : "Scripted", headers, body.size(), body);
}

// The request is whole once the blank line and the announced body are in: a head of 60 bytes with
// a Content-Length of 5 needs 60 + 4 + 5 = 69 bytes. Without that header `length` is npos, which
// is above every `headEnd`, so the body counts as empty.
bool IsWhole(const std::string& request) {
  constexpr std::string_view kLength = "\r\nContent-Length: ";
  const size_t headEnd = request.find("\r\n\r\n"), length = request.find(kLength);
  if (headEnd == request.npos) return false;
  const size_t bodySize =
      length < headEnd ? std::stoul(request.substr(length + kLength.size())) : 0;
  return request.size() >= headEnd + 4 + bodySize;
}

}  // namespace

RawServer::RawServer() : _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // The port stays zero, so the system picks a free one, and getsockname writes it back into
  // `address`.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(_listener, raw, size) || listen(_listener, SOMAXCONN) ||
      getsockname(_listener, raw, &size)) {
    throw std::runtime_error("The test server found no port.");
  }
  _address = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  _thread = std::thread([this] {
    for (int connection; (connection = accept(_listener, nullptr, nullptr)) >= 0;)
      Serve(connection);
  });
}

RawServer::~RawServer() {
  // Makes the blocked accept fail, which ends the thread's loop. The descriptors are closed after
  // the join, because until then the thread may still use the listener or add to `_stalled`, which
  // has no lock.
  shutdown(_listener, SHUT_RDWR);
  _thread.join();
  for (const int connection : _stalled) close(connection);
  close(_listener);
}

void RawServer::Reply(int status, const std::string& body, const std::string& headers) {
  ReplyRaw(HttpReply(status, body, headers));
}

void RawServer::Script(Answer answer) {
  const std::lock_guard lock(_mutex);
  _script.push_back(std::move(answer));
}

void RawServer::ReplyRaw(std::string bytes) { Script({std::move(bytes)}); }
void RawServer::Stall(std::string firstBytes) { Script({std::move(firstBytes), true}); }

std::vector<std::string> RawServer::Requests() const {
  const std::lock_guard lock(_mutex);
  return _requests;
}

std::vector<std::string> RawServer::RequestLines() const {
  std::vector<std::string> lines = Requests();
  for (std::string& line : lines) line = line.substr(0, line.find(" HTTP/1.1"));
  return lines;
}

void RawServer::Serve(int connection) {
  std::string request;
  // Stands when the script is empty.
  Answer answer{HttpReply(200, "", "")};
  char buffer[4096];
  for (ssize_t count; !IsWhole(request) && (count = read(connection, buffer, sizeof buffer)) > 0;) {
    request.append(buffer, count);
  }
  {
    const std::lock_guard lock(_mutex);
    // Recorded before the answer goes out, so a client that has its answer finds its request in
    // Requests(). A request cut short by the client is recorded as far as it came.
    _requests.push_back(request);
    if (!_script.empty()) {
      answer = std::move(_script.front());
      _script.pop_front();
    }
  }
  // With MSG_NOSIGNAL a client that has hung up causes an error here and not a SIGPIPE, which
  // would end the test process.
  send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
  // Left open, so that the client sees neither more bytes nor an end.
  if (answer.stalls) return _stalled.push_back(connection);
  close(connection);
}

}  // namespace engine
