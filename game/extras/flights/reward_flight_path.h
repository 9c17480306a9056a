#pragma once

#include "engine/base/list.h"
#include "engine/base/math.h"
#include "game/libs/prelude.h"

// The arithmetic of a flight: how many icons, where they pop, when they leave and how they curve.
namespace pondero::RewardFlightPath {

inline constexpr float SpawnRingInnerShare = 0.8f;
inline constexpr float GoldenAngle = 2.3999631f;

// On a log scale between the two anchors, and never more than the amount.
int IconCount(int amount, int minIcons, int maxIcons, int amountAtMin, int amountAtMax);
// What each icon carries. They add up to the amount.
List<int> Shares(int amount, int count);
// On a ring: evenly or, one by one, each a golden angle further.
List<Vec2> SpawnOffsets(int count, float spread, bool oneByOne);
List<float> PopStarts(int count, float interval, bool oneByOne);
List<float> Departures(int count, float popSeconds, float holdSeconds, float interval);
float LabelEnd(float lastDeparture, float flightSeconds, float maxSeconds);

// To the left of the travel by `arc` times its length; to the right for a negative side.
Vec2 ControlPoint(Vec2 from, Vec2 to, float arc, int side);
// On the quadratic Bézier curve.
Vec2 Point(Vec2 from, Vec2 control, Vec2 to, float t);
// The largest scale at which the icon fits the slot; 1 if either has no size.
float FitScale(Vec2 iconSize, Vec2 slotSize);

// For each flight of one call, the index of the one it waits for, or -1. Heroes go one after
// another, and then all the rest together.
List<int> BundleWaits(const List<bool>& isHero);

}  // namespace pondero::RewardFlightPath
