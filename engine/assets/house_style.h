#pragma once

#include <set>
#include <string>

#include "engine/assets/xml.h"

namespace engine {

// SVG units to a world unit, and the width of the standard outline in them.
inline constexpr float kSheetUnits = 100;
inline constexpr float kOutlineWidth = 4;

// Turns the shorthand of our sheets (palette classes, `tube`) below `node` into plain SVG. A class
// that is neither shorthand nor among `ownClasses` is a ContentError in `file`.
void ExpandHouseStyle(XmlNode& node, const std::set<std::string>& ownClasses,
                      const std::string& file);

// A group whose children are drawn with the round black outline and no fill.
XmlNode HouseStyleGroup();

}  // namespace engine
