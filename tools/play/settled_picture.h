#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// The won or the lost picture of a stage, once its animations settle: nothing of the stage lies
// beyond the card's edge that did not as it began, by its box and its ink, and the thing that the
// player put in to decide it is not drawn hidden behind another, most of its ink under the ink of
// one picture drawn over it. A picture is settled where it has kept still a while. What the stage
// moved on and on, as a street that scrolls, and all that rides it, is scenery placed on it: the
// scroll may carry it past the edge, where only what the player left there is a fault.
class SettledPicture {
 public:
  // As an attempt begins.
  void Begin(const Ref<Object>& stage);
  // Its first report, and the thing whose drop decided it, if one did.
  void Decide(bool isComplete, const Ref<Object>& decider);
  // What is amiss, and the expectation that a script makes of it.
  struct Amiss {
    std::string what, expectation;
  };
  // Every frame of the attempt; each once for the stage, once the attempt is decided.
  std::vector<Amiss> Look();

 private:
  struct Seen {
    Box box;  // where it began to keep still
    float alpha = 1;
    int still = 0;  // frames
  };
  std::string PathOf(const Ref<Object>& object) const;
  void Track(const Ref<Renderer>& renderer, const Affine& toStage);
  bool IsSettled(const Ref<Renderer>& renderer) const;
  // Notes what the stage moves for ever now.
  void NoteScrolling();
  // Whether the scroll carried it where it is: it rides on what was moved for ever, and no
  // dragger on the way there holds it away from its place on it.
  bool IsCarriedByScroll(const Ref<Object>& object) const;
  // Whether the player still holds it, or what carries it.
  bool IsInHand(const Ref<Object>& object) const;
  std::optional<Amiss> Hidden();

  Ref<Object> _stage;
  std::optional<bool> _isComplete;
  Ref<Object> _decider;
  bool _isHiddenJudged = false;
  std::set<std::string> _cutAtStart, _named;
  // What the attempt's first picture shows.
  std::set<Ref<Renderer>> _shownAtStart;
  std::set<Ref<Object>> _scrolled;
  std::unordered_map<Ref<Renderer>, Seen> _seen;
};

}  // namespace pondero::play
