#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// What a stage shows as it plays, as marks such as "Stage2/quill plays QuillFalls": a character
// entering a state, a thing shown, a text written, each named by its path from the stage's parent.
class StageMarks {
 public:
  // What the stage shows now is where it begins.
  explicit StageMarks(const Ref<Object>& stage);

  // What it shows as it begins, each as a mark.
  const std::vector<std::string>& AtStart() const { return _atStart; }
  // What has changed since the last look; nothing once the stage is gone.
  std::vector<std::string> Look();

 private:
  struct Seen {
    bool isShown = false;
    std::string state, text;
  };
  void Visit(const Ref<Object>& object, std::vector<std::string>& marks);

  Ref<Object> _stage;
  size_t _prefix = 0;
  std::unordered_map<Ref<Object>, Seen> _seen;
  std::vector<std::string> _atStart;
};

// The attempts at a stage and what each showed: before its deciding gesture, from that gesture
// to its report, and after the report until the stage takes the player's input again. What an
// attempt showed after its report belongs to the other outcome's picture when attempts of the
// other outcome showed it on their way to their reports, none of its own outcome did (a thing or
// a text also counts as its own after their reports), and no attempt before its deciding gesture;
// a character's state counts only where the character rests in it, not passing on to another.
// The stage's own attempts tell the won picture from the lost, with no list of either.
class OutcomePictures {
 public:
  // A new attempt, tagged for the finding, with what the stage shows as it begins.
  void Begin(int tag, std::vector<std::string> atStart);
  // What the attempt showed during the `line`-th line of what it played.
  void Add(const std::vector<std::string>& marks, size_t line);
  // Its first report, which came during a line at or after its deciding gesture's.
  void Decide(bool isComplete, size_t decidingLine);
  bool IsDecided() const;

  struct Amiss {
    int tag;
    std::string what;
  };
  // Each mark that an attempt showed after its report of the other outcome's picture.
  std::vector<Amiss> Judge() const;

 private:
  struct Attempt {
    int tag = 0;
    std::optional<bool> isComplete;
    std::vector<std::pair<size_t, std::string>> pending;  // until it is decided
    std::vector<std::string> open, runUp, after;
  };
  std::vector<Attempt> _attempts;
};

// The line at or before `line` where the gesture that it ends began: the last that is no wait or
// expectation.
size_t DecidingLine(const std::vector<std::string>& lines, size_t line);

}  // namespace pondero::play
