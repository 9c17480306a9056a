/*
 * Does the sums for a flight's icons: their number, shares, places, times and curve. The functions
 * keep no state, and only SpawnOffsets draws random numbers, so the others give the same result
 * for the same input.
 */
#include "game/extras/flights/reward_flight_path.h"

#include "engine/base/random.h"

namespace pondero::RewardFlightPath {
namespace {

List<float> Staggered(int count, float first, float interval) {
  List<float> times;
  for (int i = 0; i < count; ++i) times.push_back(first + std::max(0.f, interval) * i);
  return times;
}

}  // namespace

int IconCount(int amount, int minIcons, int maxIcons, int amountAtMin, int amountAtMax) {
  if (amount < 1) return 0;
  const int fewest = std::max(1, minIcons);
  const int most = std::max(fewest, maxIcons);
  const float low = std::max(1, amountAtMin);
  const float high = std::max<float>(low + 1, amountAtMax);
  // The limits above keep `high` over `low`, so the divisor is never 0. With 5 to 12 icons between
  // 40 and 10000, an amount of 1000 gives t = 0.58 and 9 icons; an amount of 3 gives t = 0, and
  // the final min cuts 5 icons to 3.
  const float t = amount <= low ? 0 : std::log(amount / low) / std::log(high / low);
  return std::min(RoundToInt(Lerp<float>(fewest, most, t)), amount);
}

List<int> Shares(int amount, int count) {
  const int icons = std::min(count, amount);
  List<int> shares;
  // The first icons take the remainder: 11 over 4 icons is 3, 3, 3, 2. With no icons the loop does
  // not run, so nothing divides by 0.
  for (int i = 0; i < icons; ++i) shares.push_back(amount / icons + (i < amount % icons ? 1 : 0));
  return shares;
}

List<Vec2> SpawnOffsets(int count, float spread, bool oneByOne) {
  List<Vec2> offsets(std::max(0, count));
  if (count < 2 || spread <= 0) return offsets;
  const float phase = Random::Value() * 2 * kPi;
  // Four icons at once stand 90 degrees apart. One by one, each turns about 137.5 degrees on,
  // which keeps those already out spread whatever their number.
  const float step = oneByOne ? GoldenAngle : 2 * kPi / count;
  for (int i = 0; i < count; ++i) {
    const float angle = phase + step * i;
    const float radius = spread * Random::Range(SpawnRingInnerShare, 1.f);
    offsets[i] = Vec2(std::cos(angle), std::sin(angle)) * radius;
  }
  return offsets;
}

List<float> PopStarts(int count, float interval, bool oneByOne) {
  return Staggered(count, 0, oneByOne ? interval : 0);
}

List<float> Departures(int count, float popSeconds, float holdSeconds, float interval) {
  // A pop of 0.15, a hold of 0.2 and an interval of 0.05 give 0.35, 0.40, 0.45.
  return Staggered(count, std::max(0.f, popSeconds) + std::max(0.f, holdSeconds), interval);
}

float LabelEnd(float lastDeparture, float flightSeconds, float maxSeconds) {
  return std::min(lastDeparture + flightSeconds, maxSeconds);
}

Vec2 ControlPoint(Vec2 from, Vec2 to, float arc, int side) {
  const Vec2 travel = to - from;
  const Vec2 middle = (from + to) / 2;
  if (travel.LengthSquared() < 1e-6f) return middle;
  // From (0, 0) to (100, 0) with arc 0.25 the control point is (50, 25), and the curve itself
  // passes through (50, 12.5).
  return middle + Vec2(-travel.y, travel.x) * (side < 0 ? -arc : arc);
}

Vec2 Point(Vec2 from, Vec2 control, Vec2 to, float t) {
  return Lerp(Lerp(from, control, t), Lerp(control, to, t), t);
}

float FitScale(Vec2 iconSize, Vec2 slotSize) {
  if (std::min({iconSize.x, iconSize.y, slotSize.x, slotSize.y}) <= 0) return 1;
  return std::min(slotSize.x / iconSize.x, slotSize.y / iconSize.y);
}

List<int> BundleWaits(const List<bool>& isHero) {
  List<int> waits(isHero.size());
  int lastHero = -1;
  for (int i = 0; i < isHero.Count(); ++i) {
    // Each hero waits for the one before it, the first for none. For {rest, hero, rest, hero} the
    // result is {3, -1, 3, 1}; without heroes it is -1 throughout.
    if (isHero[i]) waits[i] = std::exchange(lastHero, i);
  }
  for (int i = 0; i < isHero.Count(); ++i) {
    if (!isHero[i]) waits[i] = lastHero;
  }
  return waits;
}

}  // namespace pondero::RewardFlightPath
