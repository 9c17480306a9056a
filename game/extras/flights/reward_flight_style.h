#pragma once

#include "engine/audio/sound.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "game/extras/flights/reward_flight_path.h"

namespace pondero {

// How a flight looks and is timed. Lengths are canvas units.
struct RewardFlightStyle {
  int minIcons = 5, maxIcons = 12;
  int amountAtMinIcons = 40, amountAtMaxIcons = 10000;

  bool popFromZero = true;  // Otherwise an icon starts at full size, and swells to popPeak.
  float popPeak = 1.2f;
  float popSeconds = 0.15f;
  float spread = 30;  // The radius of the ring that the icons pop onto.
  float holdSeconds = 0.2f;
  bool popsOneByOne = false;
  bool matchSourceSize = false;

  float departureInterval = 0.05f;
  float flightSeconds = 0.55f;
  float arc = 0.25f;          // Twice the widest bend, as a share of the way.
  bool randomArcSide = true;  // Otherwise all bend to the left.
  Ease flightEase = Ease::InOutQuad;

  float arrivalPunch = 0.06f, lastArrivalPunch = 0.12f;
  float punchSeconds = 0.25f;
  bool echo = true;  // At the last arrival a copy of the counter's icon grows and fades.
  float echoScale = 1.6f;
  float echoSeconds = 0.3f;
  Template sparklePrefab;  // Must run on unscaled time.

  std::optional<Sound> startSound, arrivalSound;
  float arrivalSoundInterval = 0.08f;

  RECORD_FIELDS(minIcons, maxIcons, amountAtMinIcons, amountAtMaxIcons, popFromZero, popPeak,
                popSeconds, spread, holdSeconds, popsOneByOne, matchSourceSize, departureInterval,
                flightSeconds, arc, randomArcSide, flightEase, arrivalPunch, lastArrivalPunch,
                punchSeconds, echo, echoScale, echoSeconds, sparklePrefab, startSound, arrivalSound,
                arrivalSoundInterval)

  int IconCount(int amount) const {
    return RewardFlightPath::IconCount(amount, minIcons, maxIcons, amountAtMinIcons,
                                       amountAtMaxIcons);
  }
  float LeadSeconds() const { return popSeconds + holdSeconds; }
  // Fails on the first value that is out of bounds.
  void Check(const DataNode& source) const;
};

}  // namespace pondero
