/*
 * Draws every value from one atomic 64-bit state that Bits advances and scrambles, while the other
 * functions shape its result. The state starts from the system's random device and holds until
 * Seed replaces it.
 */
#include "engine/base/random.h"

#include <atomic>
#include <random>

namespace engine::Random {
namespace {

uint64_t FreshSeed() {
  std::random_device device;
  return uint64_t{device()} << 32 | device();
}

std::atomic<uint64_t> state = FreshSeed();

}  // namespace

void Seed(uint64_t seed) { state = seed; }

// SplitMix64: one word of state, so any thread may draw from it.
uint64_t Bits() {
  uint64_t z = state += 0x9E3779B97F4A7C15;
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
  z = (z ^ z >> 27) * 0x94D049BB133111EB;
  return z ^ z >> 31;
}

// The top 24 bits fit a float exactly, so the largest result is just below 1.
float Value() { return static_cast<float>(Bits() >> 40) / (1 << 24); }

int Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(Bits() % span));
}

float Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 InsideUnitCircle() {
  // Without the root, points would crowd the centre, as area grows with the radius squared.
  const float radius = std::sqrt(Value());
  return Vec2(radius, 0).Rotated(Value() * 360);
}

}  // namespace engine::Random
