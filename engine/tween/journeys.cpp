/*
 * Keeps a log with an entry for each departure. Depart adds it and returns its index, Arrive moves
 * its end, and Take hands over the lot and starts a new round.
 */
#include "engine/tween/journeys.h"

#include "engine/base/global.h"
#include "engine/scene/object.h"

namespace engine::Journeys {
namespace {

struct Log {
  std::vector<Journey> journeys;
  uint32_t round = 1;
};

}  // namespace

uint32_t Round() { return Global<Log>().round; }

uint32_t Depart(const Ref<Object>& object) {
  auto& journeys = Global<Log>().journeys;
  const Vec3 here = object->LocalPosition();
  journeys.push_back({object, here, here});
  return static_cast<uint32_t>(journeys.size() - 1);
}

void Arrive(uint32_t journey, const Ref<Object>& object, bool leapt) {
  auto& journeys = Global<Log>().journeys;
  // A tween that outlived the log, as one of an engine that ended, notes nothing.
  if (journey >= journeys.size() || journeys[journey].object != object) return;
  Journey& it = journeys[journey];
  it.after = object->LocalPosition();
  // One leap marks the journey for the rest of the round.
  it.leapt = it.leapt || leapt;
}

void Take(std::vector<Journey>& journeys) {
  Log& log = Global<Log>();
  // Indexes from Depart mean nothing in the emptied log; the new round tells tweens to depart
  // again.
  ++log.round;
  journeys.clear();
  std::swap(journeys, log.journeys);
}

}  // namespace engine::Journeys
