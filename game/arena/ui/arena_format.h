#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "game/libs/prelude.h"

namespace pondero {

struct ZibboArenaRewardDisplayEntry;

// The arena's number formats: ASCII digits and the game's one way of writing amounts, gains and
// multiples, in every language.
namespace ZibboArenaFormat {
inline constexpr auto RANK_PREFIX = "#";
inline constexpr auto STEP_SEPARATOR = "/";
inline constexpr int MINUTES_PER_HOUR = 60;
inline constexpr int MINUTES_PER_DAY = 1440;

std::string Times(int value);
std::string Points(int64_t points);
std::string Rank(int rank);
std::string StepProgress(int64_t points, int64_t target);
// How a language writes a number of days, hours and minutes.
struct DurationUnits {
  std::string days = "{0}d";
  std::string hours = "{0}h";
  std::string minutes = "{0}m";
};
// Those of the selected language.
DurationUnits LocalDurationUnits();
// Whole days, else whole hours, else minutes: units are never mixed, so 1500 is "25h".
std::string Duration(int minutes, const DurationUnits& units = {});
std::string RewardAmount(const ZibboArenaRewardDisplayEntry& entry,
                         const DurationUnits& units = {});
}  // namespace ZibboArenaFormat

// The time left to an end, as the arena's icons, pages and popups count it down.
namespace ZibboArenaCountdown {
inline constexpr auto ZERO_TEXT = "00:00:00";
inline constexpr int SECONDS_PER_MINUTE = 60;
inline constexpr int SECONDS_PER_HOUR = 3600;
inline const TimeSpan FULL_MINUTE = TimeSpan::FromMinutes(1);
inline const TimeSpan FULL_SECOND = TimeSpan::FromSeconds(1);
inline const TimeSpan MIN_REFRESH_DELAY = TimeSpan::FromSeconds(0.25);

// Rounded up to the second, hours unbounded: "125:00:00".
std::string Format(DateTime nowUtc, DateTime targetUtc);
// Wakes right after the shown second changes, at most four times a second.
TimeSpan NextRefreshDelay(DateTime nowUtc, std::optional<DateTime> targetUtc);
}  // namespace ZibboArenaCountdown

// Easing and paths of the arena's reveals and replays, on fractions 0..1.
namespace ZibboArenaRewardRevealPath {
inline constexpr float OUT_BACK_OVERSHOOT = 1.70158f;
float InOutSine(float p);
float OutBack(float p);
float InBack(float p);
Vec2 RiseControl(Vec2 start, float riseLift);
Vec2 LandingControl(Vec2 place, float landingLift);
Vec2 Bezier(Vec2 from, Vec2 first, Vec2 second, Vec2 to, float t);
Vec2 PositionAt(Vec2 start, Vec2 place, float riseLift, float landingLift, float progress);
float ScaleAt(float startScale, float progress);
float LaunchSeconds(int index, float staggerSeconds);
float LastLandingSeconds(int count, float staggerSeconds, float flightSeconds);
float Progress(float elapsedSeconds, float durationSeconds);
}  // namespace ZibboArenaRewardRevealPath

}  // namespace pondero
