#pragma once

#include <optional>
#include <string>

#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero::play {

class Player;

// A thing or a place, as a script names it: a field, an object's name or path, a component's class,
// or `x,y` in world units. `NAME@dx,dy` is so far from the thing's middle. A name is looked up
// afresh each time, since the game may have replaced the object.
class Target {
 public:
  explicit Target(std::string text);

  // Empty for a place, or a name that nothing bears.
  Ref<Object> Find() const;
  bool IsShown() const;
  // Why it is not shown.
  std::string DescribeAbsence() const;

  // These give screen points, and throw a Failure that says what is in the way.
  Vec2 Middle() const;
  // Where a press lands on it. Like a person, the player waits a moment for that to be possible.
  // `afterDoubleClick`: also until a press there would be no second click of a double click on
  // what went away, as a player's first look at what a dialog uncovered takes longer.
  Vec2 AwaitPressPoint(Player& player, bool afterDoubleClick = true) const;

 private:
  Vec2 PressPoint() const;
  bool IsPlace() const { return _name.empty(); }

  std::string _text;
  std::string _name;
  std::optional<Vec2> _offset;
};

}  // namespace pondero::play
