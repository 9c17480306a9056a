#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/play/detours.h"

namespace pondero::play {

class Player;

// Detours f, g and h: the other ways a player lets a thing go and takes it again, and moves its
// target first, beyond the first of each that a and b try.
void PlanForms(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
               const SolutionSurvey::Point& point, const std::vector<std::string>& hud,
               bool isDeciding);
std::string DescribeForm(const Detour& detour, const SolutionGesture& before);

// Of the other things that feel what touches them, those on which the thing could be let go
// instead of its target, nearest first: none that the solution carries anything to, as a second
// banknote's buyer, which would be no decoy but another gesture made with this thing.
std::vector<std::string> Decoys(const Ref<LevelStageBase>& stage, const Ref<Object>& thing,
                                const std::vector<SolutionGesture>& gestures);

// Notes, frame by frame through the solution's waits, what the stage's own tweens carry where the
// player could take it, as a thing slid into its slot.
class CarriedWatch {
 public:
  void Look(const Ref<LevelStageBase>& stage, size_t line, int64_t frames);
  // What was seen since the last take, with a moment a little into its carry.
  std::vector<SolutionSurvey::Point::Carried> Take(const Ref<LevelStageBase>& stage);

 private:
  struct Seen {
    size_t line = 0;
    int64_t first = 0, last = 0;  // frames into the line
  };
  std::map<Ref<Object>, Seen> _seen;
};

// What the fuzzer lends a form to play it with, so that its lines are kept for the finding.
struct DetourHands {
  Player& player;
  std::function<void(const std::string&)> play;
  // Keeps a line for the finding that was played another way, as a wait until something holds.
  std::function<void(const std::string&)> note;
  // Takes it, carries it where it touches nothing, and lets it go by `release`; gives where the
  // hand took it.
  std::function<Vec2(const std::string& name, const Ref<Object>& object, const Ref<Object>& away,
                     bool beyond, const std::string& release)>
      letGoInVain;
  // Throws a Failure if the stage has reported.
  std::function<void()> undecided;
  // The first report: complete, a mistake, or none yet.
  std::function<std::optional<bool>()> outcome;
  // Waits for it to come home, and finds it if it rests elsewhere.
  std::function<void(const Ref<Object>&, const RestingPlace&, std::string_view)> slidBack;
  // Finds that the stage heard what was no gesture of the player's, unless it reports as much
  // when the player only waits as long.
  std::function<void(const std::string&)> heard;
  // Finds what the lines so far leave, shown by the line `shows`.
  std::function<void(const std::string& shows, const std::string& what)> find = {};
};

// Plays the form's lines; throws a Failure where it cannot be made. True if they made the gesture
// themselves, so that the solution goes on after it.
bool PlayForm(const Detour& detour, const SolutionGesture& gesture, const Script& solution,
              DetourHands& hands);

}  // namespace pondero::play
