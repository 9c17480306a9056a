#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero {
class LevelStageBase;
}

namespace pondero::play {

// How a thing looks: each picture that it draws, shown or not, with its size, mirror, turn,
// opacity, tint, the picture or the character's state that it shows, and which of the pictures of
// the stage around it are drawn over it.
struct Look {
  struct Picture {
    bool isShown = false;
    Vec2 scale;  // of its x and y axes, in the world
    bool isMirrored = false;
    float angle = 0;  // of its x axis, in degrees
    Color color;
    std::string shows;  // the picture, or the character's state
    float fill = 1;
    int layer = 0, order = 0;
    // A tween or a character's bone moves it on, as a flame that flickers: its pose and tint
    // are never at rest.
    bool isMoving = false;
  };
  std::map<std::string, Picture> pictures;  // by path from the thing, "" for its own
  // The pictures of the stage that overlap one of its own, by their path from the stage, and
  // whether each is drawn over it.
  std::map<std::string, bool> over;
  bool isAnimated = false;  // a character moves its own pictures of itself
  bool isTweened = false;   // the stage's tweens still carry it: it is not at rest
};

// As it looks now, among the pictures of the stage.
Look LookOf(const Ref<Object>& thing, const Ref<Object>& stage);

// What differs now from how it looked then, each as a phrase, such as "is mirrored" or "is drawn
// at 0.70 of its size": nothing where every picture is as it was, within a small tolerance, or
// where it was not at rest then. Of the pictures of the stage around it, only those beside it both
// then and now count, and only one that it was drawn over and is now drawn behind: a thing put
// back down lies on top, as the last thing put onto a pile.
std::vector<std::string> LookChanges(const Look& then, const Look& now);

// Marks as moving each picture whose pose or tint differs in a look taken a little later, as a
// flame that a looping sequence pulses.
void MarkMoving(Look& look, const Look& later);

// How each thing of the stage that the player can move looks now.
using ThingLooks = std::map<Ref<Object>, Look>;
ThingLooks LooksOfThings(const Ref<LevelStageBase>& stage);

// What a thing come to rest after a try keeps of how the try left it: what differs from how it
// looked as the try began, unless it is back at `home` looking as it did there as the attempt
// began. Nothing where it looks as it should, or where it was not there to be looked at.
std::optional<std::string> LookLeft(const Ref<LevelStageBase>& stage, const Ref<Object>& thing,
                                    const ThingLooks& before, const ThingLooks& atStart,
                                    std::optional<Vec2> home);
// The same, with how it looks now given.
std::optional<std::string> LookLeft(const Look& now, const Ref<Object>& thing,
                                    const ThingLooks& before, const ThingLooks& atStart,
                                    std::optional<Vec2> home);

// Notes how a thing looks, for `expect look`; the thing by the name that the script gave it.
void NoteLook(const std::string& name, Look look);
const Look* NotedLook(const std::string& name);

}  // namespace pondero::play
