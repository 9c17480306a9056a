#pragma once

#include <cstdint>

// The one clock. It follows the machine's, unless a test or the scripted player drives it.
namespace engine::Time {

inline constexpr float kFrameStep = 1.f / 60;
inline constexpr float kFixedStep = 1.f / 50;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Scaled seconds since the last frame; the fixed step while physics steps.
float Delta();
float UnscaledDelta();
// Seconds from the start to the beginning of this frame: scaled, and not.
double Now();
double Unscaled();
// Seconds since the start, at this moment. Any thread.
double Real();
// Ticks of 100 ns since the year 1. Any thread.
int64_t UtcTicks();
int64_t Frame();

float Scale();
void SetScale(float scale);

// Starts over from zero, following the machine's clock.
void Reset();
// Starts over from zero at the given date; from now on only frames make time pass.
void Drive(int64_t utcTicks);
bool IsDriven();
// As if the player had set the device's clock forward or back.
void ShiftUtc(double seconds);

// For the frame loop.
void BeginFrame(double elapsedSeconds);
void SetInFixedStep(bool inside);

}  // namespace engine::Time
