#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "game/arena/model/arena_storage.h"

namespace pondero {

// The arena's only source of "now": the server's time once a reply has told it.
class IZibboArenaClock {
 public:
  virtual ~IZibboArenaClock() = default;
  virtual DateTime UtcNow() = 0;
  virtual bool IsTrusted() = 0;
  virtual void Observe(DateTime serverUtc) = 0;
};

// Before the server has been heard from: network time, else the device's corrected by the offset
// of earlier runs. After: the server's time carried on by a monotonic stopwatch, which a change of
// the device's clock cannot move.
class ZibboArenaServerClock final : public IZibboArenaClock {
 public:
  static constexpr int64_t MAX_PERSISTED_OFFSET_MS = 315'360'000'000;

  ZibboArenaServerClock(std::function<DateTime()> deviceUtcNow,
                        std::function<std::optional<DateTime>()> ntpUtcNow,
                        std::function<TimeSpan()> monotonicElapsed,
                        std::optional<int64_t> persistedOffsetMs = {},
                        std::function<void(int64_t)> persistOffset = {});

  DateTime UtcNow() override;
  bool IsTrusted() override { return _anchor.has_value(); }
  void Observe(DateTime serverUtc) override;

 private:
  std::function<DateTime()> _deviceUtcNow;
  std::function<std::optional<DateTime>()> _ntpUtcNow;
  std::function<TimeSpan()> _monotonic;
  std::function<void(int64_t)> _persistOffset;
  std::optional<int64_t> _offsetMs;
  std::optional<DateTime> _anchor;
  TimeSpan _anchorElapsed;
};

// Keeps the last server offset in the store, writing it only when it has moved by a second.
class ServerOffsetZibboArenaStorage final : public IZibboArenaStorage {
 public:
  static constexpr int64_t OFFSET_WRITE_THRESHOLD_MS = 1000;
  explicit ServerOffsetZibboArenaStorage(std::shared_ptr<IZibboArenaStorage> inner);
  ZibboArenaStorePtr Load() override;
  void Save(const ZibboArenaStorePtr& data) override;
  void PersistOffset(int64_t offsetMs);
  std::optional<int64_t> LatestOffsetMs;

 private:
  std::shared_ptr<IZibboArenaStorage> _inner;
};

class ManualZibboArenaClock final : public IZibboArenaClock {
 public:
  explicit ManualZibboArenaClock(DateTime start) : Now(start) {}
  DateTime UtcNow() override { return Now; }
  bool IsTrusted() override { return Trusted; }
  void Observe(DateTime serverUtc) override { LastObserved = serverUtc; }
  void Advance(TimeSpan by) { Now += by; }
  DateTime Now;
  bool Trusted = true;
  std::optional<DateTime> LastObserved;
};

namespace ZibboArenaClockFactory {
std::shared_ptr<IZibboArenaClock> CreateProduction(
    const std::shared_ptr<ServerOffsetZibboArenaStorage>& storage);
}

// A time taken as UTC: a local one is converted, any other is marked UTC as it stands.
DateTime AsArenaUtc(DateTime time);

}  // namespace pondero
