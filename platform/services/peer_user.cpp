#include "platform/services/peer_user.h"

#include <fmt/format.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace platform {
namespace {

using Protocol = PeerUser::Protocol;

struct Lookup {
  std::optional<uid_t> uid;
  bool isAnswered = false;  // The kernel said, one way or the other.
};

// A socket that no process holds any more, closed or waiting out its last packets, is told as
// owned by root: its owner cannot be told at all.
std::optional<uid_t> OwnerOf(uid_t uid, uint64_t inode) {
  if (inode == 0) return std::nullopt;
  return uid;
}

// One exact look-up through the kernel's socket diagnostics, with no dump of the table.
Lookup AskKernel(Protocol protocol, const sockaddr_in& peer, const sockaddr_in& local) {
  const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (fd < 0) return {};
  struct {
    nlmsghdr header;
    inet_diag_req_v2 body;
  } request{};
  request.header.nlmsg_len = sizeof request;
  request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  request.header.nlmsg_flags = NLM_F_REQUEST;
  request.body.sdiag_family = AF_INET;
  request.body.sdiag_protocol = protocol == Protocol::Tcp ? IPPROTO_TCP : IPPROTO_UDP;
  request.body.idiag_states = ~0U;
  // TCP finds the socket whose own end is the source; UDP, for historic reasons, the destination.
  const sockaddr_in& source = protocol == Protocol::Tcp ? peer : local;
  const sockaddr_in& target = protocol == Protocol::Tcp ? local : peer;
  inet_diag_sockid& id = request.body.id;
  id.idiag_sport = source.sin_port;
  id.idiag_src[0] = source.sin_addr.s_addr;
  id.idiag_dport = target.sin_port;
  id.idiag_dst[0] = target.sin_addr.s_addr;
  id.idiag_cookie[0] = id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
  const timeval wait{.tv_sec = 1, .tv_usec = 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);

  Lookup found;
  if (send(fd, &request, sizeof request, 0) == ssize_t(sizeof request)) {
    alignas(nlmsghdr) char answer[4096];
    const ssize_t count = recv(fd, answer, sizeof answer, 0);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
    if (count > 0 && NLMSG_OK(header, static_cast<unsigned>(count))) {
      if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY) {
        const auto* socket = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
        found = {OwnerOf(socket->idiag_uid, socket->idiag_inode), true};
      } else if (header->nlmsg_type == NLMSG_ERROR) {
        found.isAnswered = static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error == -ENOENT;
      }
    }
  }
  close(fd);
  return found;
}

// The same from the kernel's table of sockets, for a system without the diagnostics: the line
// whose local end is the peer's.
Lookup ReadTable(Protocol protocol, const sockaddr_in& peer) {
  const std::optional<std::string> table =
      engine::TryReadFile(protocol == Protocol::Tcp ? "/proc/net/tcp" : "/proc/net/udp", 64 << 20);
  if (!table) return {};
  const std::string wanted =
      fmt::format("{:08X}:{:04X}", peer.sin_addr.s_addr, ntohs(peer.sin_port));
  for (const std::string& line : engine::Split(*table, '\n')) {
    std::vector<std::string> fields;
    for (const std::string& field : engine::Split(line, ' ')) {
      if (!field.empty()) fields.push_back(field);
    }
    constexpr size_t kLocal = 1, kUid = 7, kInode = 9;
    if (fields.size() > kInode && fields[kLocal] == wanted) {
      return {OwnerOf(static_cast<uid_t>(std::stoul(fields[kUid])), std::stoull(fields[kInode])),
              true};
    }
  }
  return {.uid = std::nullopt, .isAnswered = true};
}

Lookup Find(Protocol protocol, const sockaddr_in& peer, const sockaddr_in& local) {
  const Lookup asked = AskKernel(protocol, peer, local);
  return asked.isAnswered ? asked : ReadTable(protocol, peer);
}

}  // namespace

std::optional<uid_t> PeerUser::Of(Protocol protocol, const sockaddr_in& peer,
                                  const sockaddr_in& local) {
  return Find(protocol, peer, local).uid;
}

bool PeerUser::IsPlayer(Protocol protocol, const sockaddr_in& peer, const sockaddr_in& local,
                        uid_t player) {
  const Lookup found = Find(protocol, peer, local);
  if (!found.isAnswered) {
    static std::atomic<bool> warned = false;
    if (!warned.exchange(true))
      engine::Log::Warning("This system does not tell who connects to the local services");
    return true;
  }
  return found.uid == player;
}

}  // namespace platform
