/*
 * Serves a fixed map of files over the loopback server, and checks the setting that says where
 * content comes from. A request passes the method check, then a possible injected fault, then the
 * delay, and only then the look-up.
 */
#include "platform/services/content_server.h"

#include <chrono>
#include <thread>

#include "engine/base/json.h"
#include "platform/services/service_faults.h"

namespace platform {

// The server is declared last: the files are in place before its threads can ask for one, and it
// stops before they are destroyed.
LocalContentServer::LocalContentServer(std::map<std::string, std::string> files, double replyDelay)
    : _files(std::move(files)),
      _replyDelay(replyDelay),
      _server([this](const ServerRequest& request) { return Answer(request); }) {}

ServerReply LocalContentServer::Answer(const ServerRequest& request) const {
  if (request.method != "GET") return {.status = 405};
  if (auto faulty = FaultyReply(LocalService::Content)) {
    faulty->contentType = "application/octet-stream";
    return *faulty;
  }
  if (_replyDelay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(_replyDelay));
  // Drops one leading slash, so "/a/b.bin" finds the file named "a/b.bin".
  const auto file = _files.find(request.path.substr(request.path.starts_with('/') ? 1 : 0));
  if (file == _files.end()) return {.status = 404};
  return {.body = file->second, .contentType = "application/octet-stream"};
}

bool IsLocalContent(const std::string& address) { return address == "local"; }

void ValidateContentAddress(const std::string& address) {
  if (IsLocalContent(address) || address.starts_with("http://") || address.starts_with("https://"))
    return;
  throw engine::JsonError("address: expected \"local\", or an http:// or https:// address");
}

}  // namespace platform
