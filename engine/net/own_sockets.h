#pragma once

#include <netinet/in.h>

// The sockets that this process's own clients have open, so that a local service can tell the
// game's own requests from any other's without asking the kernel, and serve them first. No other
// socket can have the same address while one of these lives, so a request from it is ours.
namespace engine::OwnSockets {

void Add(int descriptor);
// Before the descriptor is closed, as it may then be given to another socket.
void Remove(int descriptor);
// Whether a request that came from `peer` was sent through one of them.
bool Holds(const sockaddr_in& peer);

}  // namespace engine::OwnSockets
