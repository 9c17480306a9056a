#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/play/detours.h"

namespace pondero::play {

// Detour T: a thing that the stage's tweens carry away from its home, or have brought somewhere
// and still play on, as a knife that cuts round the springs or a mop that swings on at the glass
// case that it broke, is taken there and held a moment, or through the rest of the stage's waits,
// then let go where it was taken: once the stage is done with it, it rests where it rests
// untouched.

// Notes, frame by frame through the solution's waits, such things, and where each is to rest
// once the waits are over.
class PlayedOnWatch {
 public:
  void Look(const Ref<LevelStageBase>& stage, size_t line, int64_t frames);
  std::vector<SolutionSurvey::Point::PlayedOn> Take(const Ref<LevelStageBase>& stage);

 private:
  struct Seen {
    size_t line = 0;
    int64_t first = 0, last = 0;  // frames into the line
    float angle = 0;              // as first seen
    bool isTurned = false;        // by the stage since
  };
  std::map<Ref<Object>, Seen> _seen;
};

// A thing with no home of its own is checked only where the stage sends it on once it is let go,
// as to its own place, and is done with it; one left where it was let go rests where the player
// left it. What is noted of it right as it is let go tells.
struct PlayedOnLetGo {
  Vec2 at;
  bool isSentOn = false;  // the stage moves it on
};
PlayedOnLetGo NoteLetGo(const Ref<Object>& object);
bool IsSentOnOnceLetGo(const Ref<Object>& object, const PlayedOnLetGo& letGo);
// Once it rests, turned otherwise than it rests untouched: the line that expects its turn, and what
// is amiss.
struct PlayedOnAmiss {
  std::string expect, what;
};
std::optional<PlayedOnAmiss> TurnAmiss(const Detour& detour, const Ref<Object>& object);

void PlanPlayedOn(std::vector<Detour>& planned, size_t at, const SolutionSurvey::Point& point);
std::string DescribePlayedOn(const Detour& detour, const SolutionGesture& before);

}  // namespace pondero::play
