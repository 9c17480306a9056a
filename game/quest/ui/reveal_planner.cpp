/*
 * Plans the player-finding show as a list of timed counter steps. Create gives each popping slot a
 * chunk of the players, breaks each chunk into small jumps, adjusts the number of jumps, then
 * spreads their start times along a curve. The jump sizes add up to the player count through all
 * these stages, so the last step shows everyone. Chance comes only from the random source passed
 * in, and each stage draws from it in turn, so reordering the stages changes what a seeded run
 * shows.
 */
#include "game/quest/ui/reveal_planner.h"

#include <cmath>

#include "engine/base/random.h"

namespace pondero {

int EngineZibboQuestUniformRandom::Next(int minInclusive, int maxExclusive) {
  return Random::Range(minInclusive, maxExclusive);
}

double EngineZibboQuestUniformRandom::NextDouble() {
  // Dropping 11 bits of a 64-bit draw leaves 53, as many as a double holds exactly, so the result
  // can be 0 but never reaches 1.
  return static_cast<double>(Random::Bits() >> 11) * 0x1.0p-53;
}

namespace ZibboQuestFindingPlayersRevealPlanner {
namespace {

// Delta is a rise, not a total. Steps can thus be split and merged freely until Create adds them
// up.
struct DraftStep {
  int Delta = 0;
  int AvatarSlotIndex = -1;
};

// The parts start at 1 and the rest drops on random ones: 7 over 3 parts is 1, 1, 1 plus four
// drops. The sum is right only while total is at least count, which SplitChunk sees to.
List<int> DistributePositiveIntegers(int total, int count, IZibboQuestUniformRandom& random) {
  List<int> values(std::vector<int>(count, 1));
  for (int i = 0; i < total - count; ++i) values[random.Next(count)]++;
  return values;
}

// One chunk a slot, each at least 1, none much above an even share.
List<int> CreateChunks(int players, int popCount, IZibboQuestUniformRandom& random) {
  List<int> chunks(std::vector<int>(popCount, 1));
  int cap = std::max(
      1, static_cast<int>(std::ceil(static_cast<float>(players) / static_cast<float>(popCount))));
  // With 100 players and 8 slots the even share rounds up to 13 and the cap becomes 33.
  cap = std::max(cap, static_cast<int>(std::ceil(cap * 2.5)));
  int remaining = players - popCount;
  while (remaining >= 1) {
    const int start = random.Next(popCount);
    bool grown = false;
    // A chunk at its cap passes the player on to the next one below it, wrapping round at the end.
    for (int k = 0; k < popCount && !grown; ++k) {
      int& chunk = chunks[(start + k) % popCount];
      if (chunk < cap) {
        chunk++;
        remaining--;
        grown = true;
      }
    }
    if (!grown) cap++;
  }
  return chunks;
}

// The counter climbs in two to four jumps before each avatar pops.
void SplitChunk(int size, int slot, List<DraftStep>& into, IZibboQuestUniformRandom& random) {
  if (size < 2) {
    into.push_back({1, slot});
    return;
  }
  // The upper bound is exclusive and tied to the size, so there are never more parts than players:
  // size 2 gives 2 parts, size 3 gives 2 or 3, larger sizes 2 to 4.
  const int parts = std::clamp(random.Next(2, std::min(5, size + 1)), 2, 4);
  const List<int> deltas = DistributePositiveIntegers(size, parts, random);
  for (int i = 0; i < deltas.Count(); ++i)
    into.push_back({deltas[i], i == deltas.Count() - 1 ? slot : -1});
}

// Both loops keep the sum of the deltas and the order of the pops. The limits are goals, not
// guarantees: 10 players can't make more than 10 steps, even if 25 are asked for.
void AdjustDraftStepCount(List<DraftStep>& drafts, int minSteps, int maxSteps,
                          IZibboQuestUniformRandom& random) {
  while (drafts.Count() < minSteps) {
    int largest = -1;
    for (int i = 0; i < drafts.Count(); ++i)
      if (drafts[i].Delta > 1 && (largest < 0 || drafts[i].Delta > drafts[largest].Delta))
        largest = i;
    if (largest < 0) break;
    const DraftStep step = drafts[largest];
    // The cut lies between 1 and Delta - 1, so neither half is empty. The avatar moves to the
    // second half and still pops at the full count: 5 for slot 2 may become 2 without an avatar,
    // then 3 for slot 2.
    const int first = random.Next(1, step.Delta);
    drafts[largest] = {first, -1};
    drafts.insert(drafts.begin() + largest + 1,
                  DraftStep{step.Delta - first, step.AvatarSlotIndex});
  }
  while (drafts.Count() > maxSteps) {
    int mergeable = -1;
    // Only two neighbours without an avatar may merge, or a pop would be lost. With 30 slots and
    // every chunk split, merging ends at 60 steps even if the maximum is 40.
    for (int i = 0; i + 1 < drafts.Count() && mergeable < 0; ++i)
      if (drafts[i].AvatarSlotIndex < 0 && drafts[i + 1].AvatarSlotIndex < 0) mergeable = i;
    if (mergeable < 0) break;
    drafts[mergeable] = {drafts[mergeable].Delta + drafts[mergeable + 1].Delta,
                         drafts[mergeable].AvatarSlotIndex};
    drafts.RemoveAt(mergeable + 1);
  }
}

List<float> BuildStartTimes(int count, float active, IZibboQuestUniformRandom& random) {
  if (count < 2) return List<float>({active});
  const int gaps = count - 1;
  List<double> gap;
  double sum = 0;
  for (int i = 0; i < gaps; ++i) {
    // Without pauses and the minimum gap, step i would start at curve(i / gaps) of the active
    // time. With 5 gaps in 4 seconds the first is 0.15 * 4 = 0.6 seconds.
    double g = (EvaluateMatchmakingCurve((i + 1.0) / gaps) -
                EvaluateMatchmakingCurve(static_cast<double>(i) / gaps)) *
               active;
    if (random.NextDouble() < static_cast<double>(PauseChance))
      g += MinPauseSeconds +
           random.NextDouble() * static_cast<double>(MaxPauseSeconds - MinPauseSeconds);
    // This floor also keeps the sum above zero when the active time is 0, so the division below
    // holds. Scaling can still make the final gap shorter than the floor.
    g = std::max(g, static_cast<double>(MinStepGapSeconds));
    gap.push_back(g);
    sum += g;
  }
  // Pauses are relative: the whole reveal still ends at the end of the active time.
  List<float> times({0.0f});
  for (int j = 0; j < gaps; ++j)
    times.push_back(times[j] + static_cast<float>(active / sum * gap[j]));
  // Set outright, since the added floats may have drifted a little from the exact end.
  times.back() = active;
  return times;
}

}  // namespace

// The three pieces meet at 0.15 and 0.88 and end at 1. The curve never falls, so BuildStartTimes
// gets no negative gap.
double EvaluateMatchmakingCurve(double t) {
  if (t < 0) return 0;
  t = std::min(t, 1.0);
  if (t <= 0.2) return 0.15 * std::pow(t / 0.2, 2);
  if (t <= 0.75) return 0.15 + 0.73 * (1 - std::pow(1 - (t - 0.2) / 0.55, 2));
  return 0.88 + 0.12 * std::pow(4 * (t - 0.75), 2);
}

ZibboQuestFindingPlayersRevealPlan Create(int participantCount, int avatarSlotCount,
                                          float totalDurationSeconds, float finalHoldSeconds,
                                          IZibboQuestUniformRandom& random, int minStepCount,
                                          int maxStepCount) {
  const int players = std::max(0, participantCount), slots = std::max(0, avatarSlotCount);
  const float total = std::max(0.0f, totalDurationSeconds), hold = std::max(0.0f, finalHoldSeconds);
  // The maximum is lifted to the minimum if it is lower, so the splitting and merging loops don't
  // work against each other.
  const int minSteps = std::max(1, minStepCount), maxSteps = std::max(minSteps, maxStepCount);
  if (players < 1) return {{}, 0, hold};
  // Never more pops than players: 3 players and 8 slots fill slots 0 to 2. With no slots there is
  // still one chunk, which keeps the share in CreateChunks from dividing by zero.
  const int popCount = std::max(1, std::min(slots, players));
  List<DraftStep> drafts;
  const List<int> chunks = CreateChunks(players, popCount, random);
  for (int slot = 0; slot < chunks.Count(); ++slot) SplitChunk(chunks[slot], slot, drafts, random);
  AdjustDraftStepCount(drafts, minSteps, maxSteps, random);
  // A hold longer than the total leaves no active time, and the plan then lasts as long as the
  // hold.
  const float active = std::max(0.0f, total - hold);
  const List<float> times = BuildStartTimes(drafts.Count(), active, random);
  List<ZibboQuestFindingPlayersRevealStep> steps;
  int visible = 0;
  for (int i = 0; i < drafts.Count(); ++i) {
    // Rises of 2, 3 and 1 become counts of 2, 5 and 6.
    visible += drafts[i].Delta;
    steps.push_back({times[i], visible, drafts[i].AvatarSlotIndex});
  }
  return {std::move(steps), active, hold};
}

}  // namespace ZibboQuestFindingPlayersRevealPlanner
}  // namespace pondero
