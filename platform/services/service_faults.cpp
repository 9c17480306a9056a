/*
 * Holds one fault for each local service in an atomic slot, so that one thread can set it while
 * others answer requests, and turns it into the reply to send. A stall blocks the calling thread,
 * polling the slot.
 */
#include "platform/services/service_faults.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/json.h"

namespace platform {
namespace {

std::array<std::atomic<ServiceFault>, 3> faults{};
// Has a zero byte inside, so its length must come from sizeof, less the terminator.
constexpr char kJunk[] = "\x01}]%s{0}<b>\\\"\xff\x00\xfe";

std::atomic<ServiceFault>& FaultSlot(LocalService service) {
  return faults.at(static_cast<size_t>(service));
}

}  // namespace

void SetServiceFault(LocalService service, ServiceFault fault) { FaultSlot(service) = fault; }

ServiceFault FaultOf(LocalService service) { return FaultSlot(service); }

std::optional<ServerReply> FaultyReply(LocalService service) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(kStallSeconds);
  while (FaultOf(service) == ServiceFault::Stall && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Read afresh after the wait: a stall switched to Down answers 503, while one that ran out gives
  // no reply.
  switch (FaultOf(service)) {
    case ServiceFault::Down:
      return ServerReply{
          503, engine::Json::Object({{"status", 503}, {"message", "The service is down."}}).Dump()};
    case ServiceFault::Junk:
      // Neither JSON nor anything else that the game reads, under a type that says it is.
      return ServerReply{200, std::string(kJunk, sizeof kJunk - 1)};
    case ServiceFault::None:
    case ServiceFault::Stall:
      break;
  }
  return std::nullopt;
}

}  // namespace platform
