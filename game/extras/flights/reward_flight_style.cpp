/*
 * Checks a style's numbers against their bounds as it is loaded, and reports a bad one by name
 * through the data node.
 */
#include "game/extras/flights/reward_flight_style.h"

namespace pondero {

void RewardFlightStyle::Check(const DataNode& source) const {
  const auto atLeast = [&](double least, std::string_view name, double value) {
    if (value < least) source.Fail(fmt::format("{} must be at least {:g}", name, least));
  };
  atLeast(1, "minIcons", minIcons);
  atLeast(1, "maxIcons", maxIcons);
  atLeast(1, "amountAtMinIcons", amountAtMinIcons);
  // The two ends are not compared with each other: IconCount raises an upper end that is too low.
  atLeast(1, "amountAtMaxIcons", amountAtMaxIcons);
  atLeast(1, "popPeak", popPeak);
  atLeast(0, "popSeconds", popSeconds);
  atLeast(0, "spread", spread);
  atLeast(0, "holdSeconds", holdSeconds);
  atLeast(0, "departureInterval", departureInterval);
  atLeast(0.05f, "flightSeconds", flightSeconds);
  atLeast(0, "arrivalPunch", arrivalPunch);
  atLeast(0, "lastArrivalPunch", lastArrivalPunch);
  // The bound is a float on purpose: 0.01f widened to double lies just below 0.01, so a double
  // bound would refuse a field set to exactly 0.01.
  atLeast(0.01f, "punchSeconds", punchSeconds);
  atLeast(1, "echoScale", echoScale);
  atLeast(0.01f, "echoSeconds", echoSeconds);
  atLeast(0, "arrivalSoundInterval", arrivalSoundInterval);
  if (arc != Clamp01(arc)) source.Fail("arc must be from 0 to 1");
}

}  // namespace pondero
