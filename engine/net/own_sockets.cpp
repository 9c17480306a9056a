#include "engine/net/own_sockets.h"

#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine::OwnSockets {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<int> descriptors;
};

// Never destroyed: a socket may be closed as the process ends, after the statics have gone.
Registry& Own() {
  static Registry& registry = *new Registry;
  return registry;
}

}  // namespace

void Add(int descriptor) {
  const std::scoped_lock lock(Own().mutex);
  Own().descriptors.push_back(descriptor);
}

void Remove(int descriptor) {
  const std::scoped_lock lock(Own().mutex);
  std::erase(Own().descriptors, descriptor);
}

// Their addresses are asked for each time: a socket is given its own as it connects.
bool Holds(const sockaddr_in& peer) {
  const std::scoped_lock lock(Own().mutex);
  return std::ranges::any_of(Own().descriptors, [&](int descriptor) {
    sockaddr_in own{};
    socklen_t length = sizeof own;
    return getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &length) == 0 &&
           own.sin_family == AF_INET && own.sin_port == peer.sin_port &&
           own.sin_addr.s_addr == peer.sin_addr.s_addr;
  });
}

}  // namespace engine::OwnSockets
