#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/keyframes.h"
#include "engine/assets/picture.h"
#include "engine/base/color.h"

namespace engine {

// Pictures shown in turn, for ever. Most have one page; with none, nothing is shown.
struct FlipBook {
  struct Page {
    Picture picture;
    float seconds;
  };
  std::vector<Page> pages;

  Picture At(float time) const;
};

// A picture pinned to a bone: a hat, something held, a tear.
struct Extra {
  FlipBook image;
  float size = 0;  // Of the longer side; 0 leaves it as drawn.
  std::string bone = "root";
  Placement place;
  bool upright = false;  // Goes where the bone goes, but does not turn with it.
  std::string color;
  // In front of everything, unless it lies just over a part or behind them all.
  std::string over;
  bool behind = false;

  Keyframes keys;
  float phase = 0;
  int copies = 1;
  float turn = 0;       // Degrees from each copy to the next.
  bool stagger = true;  // The copies are spread over the period.
};

struct PuppetLook;
using LookPtr = std::shared_ptr<const PuppetLook>;

// One layer of what a puppet shows. A character, a state, a motion, a face and an overlay are all
// looks; where two speak of the same part, colour or channel, the later one holds.
struct PuppetLook {
  std::map<std::string, FlipBook> parts;
  float size = 0;                             // Of the part `picture`.
  std::map<std::string, std::string> colors;  // Each a colour, or the name of another entry.
  Color tint;
  std::map<std::string, Placement> bones;
  Keyframes keys;
  std::vector<Extra> extras;

  // Motions go by name, since a rig may have its own.
  std::vector<std::string> motions;
  LookPtr face;
  std::vector<LookPtr> overlays, without;
};

struct AnimationState {
  LookPtr look;
  // Seconds; without it, the longest period of its motions.
  std::optional<float> length;
  std::string then;  // The state that follows, if any.
};
using AnimationStates = std::map<std::string, AnimationState, std::less<>>;

}  // namespace engine
