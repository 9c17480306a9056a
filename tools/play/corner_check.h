#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// The phone button's box over the stages, with the margin that a finger needs, in world units
// while the camera is at rest. The view keeps its shape in every window, so the box is the same in
// all of them.
Box PhoneCorner();

// What a stage shows or lets be touched, as it is loaded, under `corner`: one line for each thing.
// Only the stage's `backdrop` (its ground, sky or wall) may lie there, a picture that shows one
// flat colour over all of it, and an area that shows nothing of itself and lies mostly in the open.
std::vector<std::string> ThingsInCorner(const Ref<Object>& stage, const Box& corner);

// The stages that still show something under the phone button, in content/level/phone_corner.yaml
// as `stages: [045/Stage5, ...]`, until they are drawn again. Their findings are let pass; a listed
// stage that has become clear, or that no level has, is a fault, so that the list only shrinks.
class CornerList {
 public:
  explicit CornerList(const std::vector<std::string>& stages = {});
  // Empty when there is no list.
  static CornerList Load();

  // The findings in `found` that stand, for a stage such as 045/Stage5.
  std::vector<std::string> Judge(const std::string& stage, std::vector<std::string> found);
  // The listed stages of the levels named that were never judged.
  std::vector<std::string> Unjudged(const std::vector<std::string>& levels) const;

 private:
  std::map<std::string, bool> _stages;  // Whether each has been judged.
};

}  // namespace pondero::play
