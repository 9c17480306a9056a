/*
 * Answers "now" from the best source at hand: the server anchor carried on by a stopwatch, then
 * network time, then the device's time plus a stored offset. Each server time observed moves the
 * anchor and hands the resulting offset to a storage wrapper. The wrapper puts its latest offset
 * into what it loads and saves, so an older copy of the store cannot bring back an older offset.
 */
#include "game/arena/model/arena_clock.h"

#include <cstdlib>

#include "engine/base/time.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {

DateTime AsArenaUtc(DateTime time) {
  return time.Kind() == DateTimeKind::Local ? time.ToUtc() : time.WithKind(DateTimeKind::Utc);
}

ZibboArenaServerClock::ZibboArenaServerClock(std::function<DateTime()> deviceUtcNow,
                                             std::function<std::optional<DateTime>()> ntpUtcNow,
                                             std::function<TimeSpan()> monotonicElapsed,
                                             std::optional<int64_t> persistedOffsetMs,
                                             std::function<void(int64_t)> persistOffset)
    : _deviceUtcNow(std::move(deviceUtcNow)),
      _ntpUtcNow(std::move(ntpUtcNow)),
      _monotonic(std::move(monotonicElapsed)),
      _persistOffset(std::move(persistOffset)) {
  if (!_deviceUtcNow) throw ArgumentError("deviceUtcNow is required.");
  if (!_ntpUtcNow) throw ArgumentError("ntpUtcNow is required.");
  if (!_monotonic) throw ArgumentError("monotonicElapsed is required.");
  // The limit is 3650 days either way; an offset beyond it is ignored and UtcNow adds 0 instead.
  if (persistedOffsetMs && std::llabs(*persistedOffsetMs) <= MAX_PERSISTED_OFFSET_MS) {
    _offsetMs = persistedOffsetMs;
  }
}

DateTime ZibboArenaServerClock::UtcNow() {
  // An anchor of 12:00:00 taken at 40 s on the stopwatch gives 12:01:00 when it reads 100 s.
  if (_anchor) return *_anchor + (_monotonic() - _anchorElapsed);
  if (const auto ntp = _ntpUtcNow()) return AsArenaUtc(*ntp);
  return AsArenaUtc(_deviceUtcNow()) + TimeSpan::FromMilliseconds(_offsetMs.value_or(0));
}

void ZibboArenaServerClock::Observe(DateTime serverUtc) {
  // Read once, so that the anchor and its elapsed time belong to the same moment.
  const TimeSpan reading = _monotonic();
  DateTime kept = AsArenaUtc(serverUtc);
  // Time never steps back between anchors: if the old one has reached 12:01:00, a reply of
  // 12:00:50 keeps 12:01:00.
  if (_anchor) kept = std::max(kept, *_anchor + (reading - _anchorElapsed));
  _anchor = kept;
  _anchorElapsed = reading;
  if (_persistOffset) {
    _persistOffset((kept - AsArenaUtc(_deviceUtcNow())).Ticks() / TimeSpan::kTicksPerMillisecond);
  }
}

ServerOffsetZibboArenaStorage::ServerOffsetZibboArenaStorage(
    std::shared_ptr<IZibboArenaStorage> inner)
    : _inner(std::move(inner)) {
  if (!_inner) throw ArgumentError("inner: a storage is required.");
}

ZibboArenaStorePtr ServerOffsetZibboArenaStorage::Load() {
  ZibboArenaStorePtr store = _inner->Load();
  if (LatestOffsetMs) {
    store->LastServerOffsetMs = LatestOffsetMs;
  } else {
    LatestOffsetMs = store->LastServerOffsetMs;
  }
  return store;
}

void ServerOffsetZibboArenaStorage::Save(const ZibboArenaStorePtr& data) {
  if (!data) throw ArgumentError("data: the store is required.");
  // The caller may have loaded this store before the offset moved.
  if (LatestOffsetMs) data->LastServerOffsetMs = LatestOffsetMs;
  _inner->Save(data);
}

void ServerOffsetZibboArenaStorage::PersistOffset(int64_t offsetMs) {
  // Compared with the last offset written, not the last one seen, so small drifts add up: 600 ms
  // is skipped, 1000 ms is written.
  if (LatestOffsetMs && std::llabs(*LatestOffsetMs - offsetMs) < OFFSET_WRITE_THRESHOLD_MS) return;
  ZibboArenaStorePtr store = _inner->Load();
  store->LastServerOffsetMs = offsetMs;
  _inner->Save(store);
  // Set only after the save, so a save that throws leaves the next call free to try again.
  LatestOffsetMs = offsetMs;
}

std::shared_ptr<IZibboArenaClock> ZibboArenaClockFactory::CreateProduction(
    const std::shared_ptr<ServerOffsetZibboArenaStorage>& storage) {
  if (!storage) throw ArgumentError("storage: the offset storage is required.");
  // The engine's real time, which a change of the device's clock does not move.
  const double started = Time::Real();
  return std::make_shared<ZibboArenaServerClock>(
      [] { return DateTime::UtcNow().WithKind(DateTimeKind::Utc); },
      []() -> std::optional<DateTime> {
        if (!NtpTimeProvider::IsSynchronized()) return std::nullopt;
        return NtpTimeProvider::UtcNow();
      },
      [started] { return TimeSpan::FromSeconds(Time::Real() - started); },
      storage->Load()->LastServerOffsetMs,
      [weak = std::weak_ptr(storage)](int64_t offset) {
        // The weak pointer keeps the clock from prolonging the storage's life; once the storage is
        // gone, offsets are dropped.
        if (const auto storage = weak.lock()) storage->PersistOffset(offset);
      });
}

}  // namespace pondero
