/*
 * Keeps two kinds of time. BeginFrame advances the frame clock, whose times then hold still until
 * the next frame, while Real and UtcTicks read the machine's clock at the moment of the call.
 * After Drive those two are worked out from the frames' unscaled time instead. What they read is
 * atomic so that other threads can call them; the frame clock is plain data for the thread that
 * runs the frames.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::Time {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

// After a long stall the game goes on from where it was rather than leaping ahead.
constexpr double kLongestStep = 1.0 / 3;

struct FrameClock {
  int64_t frame = 0;
  double now = 0, unscaled = 0;
  float delta = 0, unscaledDelta = 0, scale = 1;
  bool inFixedStep = false;
} frameClock;

std::atomic<bool> driven = false;
std::atomic<double> drivenSeconds = 0;
std::atomic<int64_t> utcOffset = 0;  // from the machine's clock, or from zero when driven
std::atomic<std::chrono::steady_clock::time_point> start = std::chrono::steady_clock::now();

// Rounds to the nearest tick, so that a double just below a whole tick does not lose it.
int64_t ToTicks(double seconds) { return std::llround(seconds * kTicksPerSecond); }

}  // namespace

float Delta() { return frameClock.inFixedStep ? kFixedStep : frameClock.delta; }
float UnscaledDelta() { return frameClock.unscaledDelta; }
double Now() { return frameClock.now; }
double Unscaled() { return frameClock.unscaled; }
int64_t Frame() { return frameClock.frame; }
float Scale() { return frameClock.scale; }
void SetScale(float scale) { frameClock.scale = std::max(scale, 0.f); }

double Real() {
  if (driven) return drivenSeconds;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start.load()).count();
}

int64_t UtcTicks() {
  if (driven) return utcOffset + ToTicks(drivenSeconds);
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return utcOffset + kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

void Reset() {
  frameClock = {};
  driven = false;
  drivenSeconds = 0;
  utcOffset = 0;
  start = std::chrono::steady_clock::now();
}

void Drive(int64_t utcTicks) {
  // Reset must come first, as it clears both the offset and the driven flag.
  Reset();
  utcOffset = utcTicks;
  driven = true;
}

bool IsDriven() { return driven; }
void ShiftUtc(double seconds) { utcOffset += ToTicks(seconds); }

void BeginFrame(double elapsedSeconds) {
  ++frameClock.frame;
  frameClock.unscaledDelta = static_cast<float>(elapsedSeconds);
  frameClock.unscaled += elapsedSeconds;
  // The step is capped before it is scaled: a stall of 2 s at scale 0.5 adds 2 to the unscaled
  // time, but only about 0.17 to Now.
  const double scaled = std::min(elapsedSeconds, kLongestStep) * frameClock.scale;
  frameClock.delta = static_cast<float>(scaled);
  frameClock.now += scaled;
  drivenSeconds = frameClock.unscaled;
}

void SetInFixedStep(bool inside) { frameClock.inFixedStep = inside; }

}  // namespace engine::Time
