/*
 * Sends and receives datagrams through a non-blocking socket that one object owns from
 * construction to destruction. Reads wait in poll, up to the caller's limit, and give an empty
 * result when nothing has come. A client's descriptor is listed in OwnSockets once it is
 * connected, and stays there until just before it is closed.
 */
#include "engine/net/udp_socket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/net/own_sockets.h"

namespace engine {
namespace {

[[noreturn]] void Fail(int reason) { throw NetworkError(std::generic_category().message(reason)); }

}  // namespace

SocketAddress SocketAddress::Resolve(const std::string& host, int port) {
  // The family is left open, so the answer may be IPv4 or IPv6. Only the first address found is
  // used.
  const addrinfo hints{.ai_socktype = SOCK_DGRAM};
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
    throw NetworkError(gai_strerror(error));
  }
  SocketAddress address{.size = found->ai_addrlen};
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  return address;
}

UdpSocket::UdpSocket(Role role, SocketAddress address)
    : _descriptor(socket(address.storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
  if (_descriptor < 0) Fail(errno);
  // For datagrams, connect sends nothing: it fixes the peer and gives the socket the local address
  // that OwnSockets::Holds compares.
  const int result = role == Role::Client ? connect(_descriptor, address.Raw(), address.size)
                                          : bind(_descriptor, address.Raw(), address.size);
  if (result != 0) {
    // Kept first, as close may change errno. The descriptor is closed by hand because a
    // constructor that throws gets no destructor call.
    const int reason = errno;
    close(_descriptor);
    Fail(reason);
  }
  // Room for a burst of requests, so that a flood of others' does not crowd out the one awaited.
  if (role == Role::Server) {
    const int bytes = 1 << 20;
    setsockopt(_descriptor, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  } else {
    OwnSockets::Add(_descriptor);
  }
}

UdpSocket::~UdpSocket() {
  // A server's descriptor was not added, and removing it changes nothing.
  OwnSockets::Remove(_descriptor);
  close(_descriptor);
}

int UdpSocket::LocalPort() const {
  SocketAddress address;
  if (getsockname(_descriptor, address.Raw(), &address.size) != 0) Fail(errno);
  // Both families keep the port in the same place.
  return ntohs(reinterpret_cast<const sockaddr_in*>(address.Raw())->sin_port);
}

void UdpSocket::Send(std::string_view bytes, SocketAddress to) const {
  if (sendto(_descriptor, bytes.data(), bytes.size(), 0, to.Raw(), to.size) < 0) Fail(errno);
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive(size_t maxBytes, int timeoutMs) const {
  pollfd watched{.fd = _descriptor, .events = POLLIN};
  // A wait cut short by a signal also ends here, so nothing may come back before the time is up.
  if (poll(&watched, 1, timeoutMs) <= 0) return std::nullopt;
  Datagram datagram{.bytes = std::string(maxBytes, '\0')};
  const ssize_t count = recvfrom(_descriptor, datagram.bytes.data(), maxBytes, 0,
                                 datagram.sender.Raw(), &datagram.sender.size);
  // A datagram that poll announced can still be gone, as when its checksum proves wrong.
  if (count < 0 && errno == EAGAIN) return std::nullopt;
  if (count < 0) Fail(errno);
  // An empty datagram is a result too: a Datagram with no bytes, not nullopt.
  datagram.bytes.resize(count);
  return datagram;
}

std::vector<UdpSocket::Datagram> UdpSocket::ReceiveMany(size_t maxBytes, size_t maxCount,
                                                        int timeoutMs) const {
  pollfd watched{.fd = _descriptor, .events = POLLIN};
  if (poll(&watched, 1, timeoutMs) <= 0) return {};
  // All three are at full size before any pointer is taken, as the headers point into the other
  // two and growing those would leave the pointers dangling.
  std::vector<Datagram> datagrams(maxCount);
  std::vector<iovec> buffers(maxCount);
  std::vector<mmsghdr> headers(maxCount);
  for (size_t i = 0; i < maxCount; ++i) {
    datagrams[i].bytes.resize(maxBytes);
    buffers[i] = {datagrams[i].bytes.data(), maxBytes};
    headers[i].msg_hdr = {.msg_name = datagrams[i].sender.Raw(),
                          .msg_namelen = datagrams[i].sender.size,
                          .msg_iov = &buffers[i],
                          .msg_iovlen = 1,
                          .msg_control = nullptr,
                          .msg_controllen = 0,
                          .msg_flags = 0};
  }
  const int count =
      recvmmsg(_descriptor, headers.data(), static_cast<unsigned>(maxCount), MSG_DONTWAIT, nullptr);
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {};
  if (count < 0) Fail(errno);
  datagrams.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    datagrams[i].bytes.resize(headers[i].msg_len);
    // The kernel writes the address length into the header alone, so it is copied back: 16 for an
    // IPv4 sender, where the size began as that of the whole storage.
    datagrams[i].sender.size = headers[i].msg_hdr.msg_namelen;
  }
  return datagrams;
}

}  // namespace engine
