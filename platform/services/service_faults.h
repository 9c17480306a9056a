#pragma once

#include <optional>

#include "platform/services/loopback_server.h"

namespace platform {

// The local stand-in services, as a fault can be set on each.
enum class LocalService { Backend, Tournament, Content };

// What a stand-in does in place of its work, so that the game can be seen to cope with a service
// that fails in mid-flow: it answers 503, it stalls, or it answers 200 with junk.
enum class ServiceFault { None, Down, Stall, Junk };

void SetServiceFault(LocalService service, ServiceFault fault);
ServiceFault FaultOf(LocalService service);

// A stall lasts until the fault is lifted, or so long at most (in the machine's time), so that a
// server that closes waits no longer; then the service answers as itself.
inline constexpr double kStallSeconds = 10;

// The reply that the service's fault makes, or none once it is to answer as itself.
std::optional<ServerReply> FaultyReply(LocalService service);

}  // namespace platform
