#pragma once

#include <map>
#include <string>

#include "platform/services/loopback_server.h"

namespace platform {

// Stands in for the static file host that levels are downloaded from. It serves from memory, so no
// request can reach the disk.
class LocalContentServer {
 public:
  // The contents of the files, by name. With a delay, each reply waits so long, as from a host
  // that stalls.
  explicit LocalContentServer(std::map<std::string, std::string> files, double replyDelay = 0);

  const std::string& Address() const { return _server.Address(); }

 private:
  ServerReply Answer(const ServerRequest& request) const;

  const std::map<std::string, std::string> _files;
  const double _replyDelay;
  LoopbackServer _server;
};

// Where a feature's content comes from, as its settings say: "local" serves a folder from inside
// the game; anything else must be the content server's http(s) address.
bool IsLocalContent(const std::string& address);
// Throws a JSON error naming the setting unless the address is one of those.
void ValidateContentAddress(const std::string& address);

}  // namespace platform
