/*
 * Turns the arena's numbers into text, and animation fractions into positions and scales. Nothing
 * is stored between calls: the caller passes in the time, the units or the progress. Format gives
 * the countdown text and NextRefreshDelay how long that text stays true. Progress turns elapsed
 * seconds into the fraction that PositionAt and ScaleAt take.
 */
#include "game/arena/ui/arena_format.h"

#include <cmath>
#include <numbers>

#include "game/arena/ui/reward_display.h"
#include "game/core/localization/amount_text.h"
#include "game/core/localization/localization.h"

namespace pondero {

namespace ZibboArenaFormat {

std::string Times(int value) { return TimesText(value); }
std::string Points(int64_t points) { return GainText(points); }
std::string Rank(int rank) { return RANK_PREFIX + std::to_string(rank); }

std::string StepProgress(int64_t points, int64_t target) {
  return AmountText(points) + STEP_SEPARATOR + AmountText(target);
}

DurationUnits LocalDurationUnits() {
  return {Localized("arena.days", "{0}"), Localized("arena.hours", "{0}"),
          Localized("arena.minutes", "{0}")};
}

std::string Duration(int minutes, const DurationUnits& units) {
  const auto write = [](const std::string& unit, int count) {
    return FillPlaceholders(unit, {std::to_string(count)});
  };
  // Days go first because 1440 also divides into whole hours and would read "24h". The lower bound
  // keeps 0 out of both branches, so it reads "0m" with the default units; 90 fits neither and
  // reads "90m".
  if (minutes >= 1 && minutes % MINUTES_PER_DAY == 0)
    return write(units.days, minutes / MINUTES_PER_DAY);
  if (minutes >= 1 && minutes % MINUTES_PER_HOUR == 0)
    return write(units.hours, minutes / MINUTES_PER_HOUR);
  return write(units.minutes, minutes);
}

std::string RewardAmount(const ZibboArenaRewardDisplayEntry& entry, const DurationUnits& units) {
  switch (entry.Kind) {
    case ZibboArenaRewardDisplayKind::Lives:
      // A Lives amount is a number of minutes, unlike the counts below.
      return Duration(entry.Amount, units);
    case ZibboArenaRewardDisplayKind::Bulb:
      return Points(entry.Amount);
    default:
      return Times(entry.Amount);
  }
}

}  // namespace ZibboArenaFormat

namespace ZibboArenaCountdown {

std::string Format(DateTime nowUtc, DateTime targetUtc) {
  const TimeSpan remaining = targetUtc - nowUtc;
  if (remaining.Ticks() <= 0) return ZERO_TEXT;
  const int64_t perSecond = TimeSpan::kTicksPerSecond;
  // Adding one tick less than a second rounds up, so 0.2 s left still reads "00:00:01" and zero
  // shows only once the target is reached.
  const int64_t seconds = (remaining.Ticks() + perSecond - 1) / perSecond;
  return fmt::format("{:02}:{:02}:{:02}", seconds / SECONDS_PER_HOUR,
                     seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE);
}

TimeSpan NextRefreshDelay(DateTime nowUtc, std::optional<DateTime> targetUtc) {
  if (!targetUtc) return FULL_MINUTE;
  const TimeSpan remaining = *targetUtc - nowUtc;
  if (remaining.Ticks() <= 0) return FULL_SECOND;
  // The rounded-up text changes when the fraction runs out: with 10.4 s left it reads 11, and 0.4
  // s later 10. On a whole second the next change is a full second away.
  const int64_t part = remaining.Ticks() % TimeSpan::kTicksPerSecond;
  const TimeSpan delay = part == 0 ? FULL_SECOND : TimeSpan(part);
  // With 10.1 s left the wait is 0.25 s, not 0.1 s, so the change shows slightly late in exchange
  // for fewer wakes.
  return delay < MIN_REFRESH_DELAY ? MIN_REFRESH_DELAY : delay;
}

}  // namespace ZibboArenaCountdown

namespace ZibboArenaRewardRevealPath {

float InOutSine(float p) { return (std::cos(p * std::numbers::pi_v<float>) - 1) * -0.5f; }

// Runs past 1 before settling: 0 gives 0, 0.5 gives about 1.088 and 1 gives 1.
float OutBack(float p) {
  const float s = OUT_BACK_OVERSHOOT, q = p - 1;
  return q * q * ((s + 1) * q + s) + 1;
}

// The mirror of OutBack: it dips below 0 first, to about -0.088 at 0.5.
float InBack(float p) {
  const float s = OUT_BACK_OVERSHOOT;
  return p * p * ((s + 1) * p - s);
}

Vec2 RiseControl(Vec2 start, float riseLift) { return {start.x, start.y + riseLift}; }
Vec2 LandingControl(Vec2 place, float landingLift) { return {place.x, place.y + landingLift}; }

Vec2 Bezier(Vec2 from, Vec2 first, Vec2 second, Vec2 to, float t) {
  const float u = 1 - t;
  return u * u * u * from + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * to;
}

Vec2 PositionAt(Vec2 start, Vec2 place, float riseLift, float landingLift, float progress) {
  // Returning the end points themselves avoids rounding drift and holds any progress outside 0..1.
  if (progress <= 0) return start;
  if (progress >= 1) return place;
  return Bezier(start, RiseControl(start, riseLift), LandingControl(place, landingLift), place,
                InOutSine(progress));
}

float ScaleAt(float startScale, float progress) {
  if (progress >= 1) return 1;
  return startScale + (1 - startScale) * OutBack(progress);
}

float LaunchSeconds(int index, float staggerSeconds) {
  return static_cast<float>(index) * staggerSeconds;
}

// The last of 3 items launches at 2 staggers: with 0.1 s between them and a 0.5 s flight it lands
// at 0.7 s.
float LastLandingSeconds(int count, float staggerSeconds, float flightSeconds) {
  return count < 1 ? 0 : static_cast<float>(count - 1) * staggerSeconds + flightSeconds;
}

// A duration of zero or less counts as already finished, which also avoids dividing by zero.
float Progress(float elapsedSeconds, float durationSeconds) {
  return durationSeconds > 0 ? Clamp01(elapsedSeconds / durationSeconds) : 1;
}

}  // namespace ZibboArenaRewardRevealPath

}  // namespace pondero
