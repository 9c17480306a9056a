#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/net/network_error.h"

// The Simple Network Time Protocol (RFC 4330), as far as asking for the time takes.
namespace engine::Sntp {

constexpr int kPort = 123;
constexpr size_t kPacketLength = 48;

// Sends one request and gives the reply's bytes. The limit is in the machine's time and includes
// the name lookup. Throws NetworkError, TimeoutError or CancelledError.
Task<std::string> ExchangePacketsAsync(std::string server, int port, TimeSpan timeout,
                                       const CancellationToken& token = {});

// When the server sent this reply, to the millisecond. Nothing unless it is a whole reply from a
// server that knows the time.
std::optional<DateTime> ReadTransmitTime(std::string_view packet);

// A server's answer; nothing for a packet that is no request.
std::optional<std::string> MakeReply(std::string_view request, DateTime utcNow);

}  // namespace engine::Sntp
