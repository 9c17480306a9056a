#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/list.h"
#include "game/libs/prelude.h"

// The show of players being found when a run starts: a counter that climbs slowly, races, slows
// down and now and then pauses, while the avatars pop in one after another. Planned ahead, purely.
namespace pondero {

class IZibboQuestUniformRandom {
 public:
  virtual ~IZibboQuestUniformRandom() = default;
  virtual int Next(int maxExclusive) = 0;
  virtual int Next(int minInclusive, int maxExclusive) = 0;
  virtual double NextDouble() = 0;
};

// Draws from the game's one source of chance, so that a seeded run shows the same reveal.
class EngineZibboQuestUniformRandom final : public IZibboQuestUniformRandom {
 public:
  int Next(int maxExclusive) override { return Next(0, maxExclusive); }
  int Next(int minInclusive, int maxExclusive) override;
  double NextDouble() override;
};

struct ZibboQuestFindingPlayersRevealStep {
  ZibboQuestFindingPlayersRevealStep(float startTimeSeconds, int visibleCount, int avatarSlotIndex)
      : StartTimeSeconds(std::max(0.0f, startTimeSeconds)),
        VisibleCount(std::max(0, visibleCount)),
        AvatarSlotIndex(avatarSlotIndex) {}
  float StartTimeSeconds;
  int VisibleCount;     // The counter from this step on.
  int AvatarSlotIndex;  // -1 when no avatar pops.
};

struct ZibboQuestFindingPlayersRevealPlan {
  ZibboQuestFindingPlayersRevealPlan(List<ZibboQuestFindingPlayersRevealStep> steps,
                                     float activeDurationSeconds, float finalHoldSeconds)
      : Steps(std::move(steps)),
        ActiveDurationSeconds(std::max(0.0f, activeDurationSeconds)),
        FinalHoldSeconds(std::max(0.0f, finalHoldSeconds)),
        TotalDurationSeconds(ActiveDurationSeconds + FinalHoldSeconds) {}
  List<ZibboQuestFindingPlayersRevealStep> Steps;
  float ActiveDurationSeconds, FinalHoldSeconds, TotalDurationSeconds;
};

namespace ZibboQuestFindingPlayersRevealPlanner {
inline constexpr int DefaultMinStepCount = 25;
inline constexpr int DefaultMaxStepCount = 40;
inline constexpr float PauseChance = 0.3f;
inline constexpr float MinPauseSeconds = 0.05f;
inline constexpr float MaxPauseSeconds = 0.35f;
inline constexpr float MinStepGapSeconds = 0.02f;

ZibboQuestFindingPlayersRevealPlan Create(int participantCount, int avatarSlotCount,
                                          float totalDurationSeconds, float finalHoldSeconds,
                                          IZibboQuestUniformRandom& random,
                                          int minStepCount = DefaultMinStepCount,
                                          int maxStepCount = DefaultMaxStepCount);
// The share of players found at a moment from 0 to 1.
double EvaluateMatchmakingCurve(double t);
}  // namespace ZibboQuestFindingPlayersRevealPlanner

}  // namespace pondero
