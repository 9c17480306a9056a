#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <optional>

namespace platform {

// Who owns the far end of a loopback connection or datagram, as the kernel tells it: the user of
// the socket at `peer` that talks to `local` (ours). Nothing if there is no such socket, or no
// process holds it any more, such as one closed meanwhile.
struct PeerUser {
  enum class Protocol { Tcp, Udp };
  static std::optional<uid_t> Of(Protocol protocol, const sockaddr_in& peer,
                                 const sockaddr_in& local);
  // Whether that is this process's user. A system that cannot tell at all is taken at its word.
  static bool IsPlayer(Protocol protocol, const sockaddr_in& peer, const sockaddr_in& local,
                       uid_t player);
};

}  // namespace platform
