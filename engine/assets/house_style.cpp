/*
 * Rewrites sheet nodes in place: classes become attributes, text gets font defaults, and a `tube`
 * element becomes a group of two strokes. ExpandHouseStyle does this node by node in that order,
 * so a class can set the colour that a tube or a text then uses. HouseStyleGroup supplies the
 * outline that elements inherit where these attributes say nothing.
 */
#include "engine/assets/house_style.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/base/error.h"
#include "engine/base/palette.h"

namespace engine {
namespace {

struct Shorthand {
  std::string_view name;
  const char* attribute;
  const char* value;
};

constexpr Shorthand kShorthands[] = {
    {"flat", "stroke", "none"},     {"thin", "stroke-width", "2.5"},
    {"thick", "stroke-width", "7"}, {"dashed", "stroke-dasharray", "10 11"},
    {"faint", "opacity", "0.35"},
};

// Attributes that are written out win over classes, which is why this is no style sheet.
bool ApplyClass(XmlNode& node, std::string_view name) {
  for (const Shorthand& shorthand : kShorthands) {
    if (shorthand.name != name) continue;
    // emplace leaves an attribute that is already there, so among classes the first one wins too:
    // "thin thick" gives a stroke-width of 2.5.
    node.attributes.emplace(shorthand.attribute, shorthand.value);
    return true;
  }
  constexpr std::string_view kLine = "line-";
  const bool isLine = name.starts_with(kLine);
  if (isLine) name.remove_prefix(kLine.size());
  const auto color = std::ranges::find(kPalette, name, &PaletteColor::name);
  if (color == std::end(kPalette)) return false;
  // The `line-` prefix aims the colour at the stroke instead of the fill. Padding to six digits
  // keeps 0x00ff00 from shrinking to #ff00.
  node.attributes.emplace(isLine ? "stroke" : "fill", fmt::format("#{:06x}", color->rgb));
  return true;
}

// An outlined line of some thickness is a wide black stroke under a narrower coloured one.
void ExpandTube(XmlNode& node) {
  // The caller must have checked that `tube` is there, as an empty extract has no mapped value.
  // Taking it out means that neither copy below carries it and could be expanded again.
  const float width = std::strtof(node.attributes.extract("tube").mapped().c_str(), nullptr);
  XmlNode group{.tag = "g", .line = node.line};
  // These belong to the whole and move to the group. Left on both copies, the id would occur twice
  // and the black would show through a translucent colour. Inserting an absent one does nothing.
  for (const char* shared : {"id", "opacity", "slice", "bounds"}) {
    group.attributes.insert(node.attributes.extract(shared));
  }
  // Copied now, because the next line overwrites the fill. A tube without one is white.
  const std::string color(node.Attribute("fill").empty() ? "#fff" : node.Attribute("fill"));
  node.attributes["fill"] = "none";

  // A tube of 10 gets strokes of 18 and 10, which leaves 4 units of outline on either side. The
  // wide copy goes first, as SVG paints later children on top.
  node.attributes["stroke-width"] = fmt::format("{}", width + 2 * kOutlineWidth);
  group.children.push_back(node);
  node.attributes["stroke-width"] = fmt::format("{}", width);
  node.attributes["stroke"] = color;
  group.children.push_back(node);
  node = std::move(group);
}

std::string ColorNames() {
  std::string names;
  for (const PaletteColor& color : kPalette)
    names += fmt::format("{}{}", names.empty() ? "" : ", ", color.name);
  return names;
}

void StyleText(XmlNode& node) {
  // insert skips keys that exist, so a written size or a colour class wins over these. Without the
  // "none", letters would inherit the outline of the surrounding group.
  node.attributes.insert({{"font-family", "Comic Neue"},
                          {"font-weight", "bold"},
                          {"font-size", "40"},
                          {"text-anchor", "middle"},
                          {"fill", "#000"},
                          {"stroke", "none"}});
}

}  // namespace

void ExpandHouseStyle(XmlNode& root, const std::set<std::string>& ownClasses,
                      const std::string& file) {
  root.ForEach([&](XmlNode& node) {
    std::istringstream classes{std::string(node.Attribute("class"))};
    for (std::string name; classes >> name;) {
      // A class from the sheet's own styles comes first, so it hides a shorthand of the same name,
      // which then adds no attribute.
      if (ownClasses.contains(name) || ApplyClass(node, name)) continue;
      throw ContentError(file, node.line,
                         fmt::format("unknown class '{}'; the colours are {}", name, ColorNames()));
    }
    if (node.tag == "text") StyleText(node);
    if (node.attributes.contains("tube")) ExpandTube(node);
  });
}

XmlNode HouseStyleGroup() {
  return {.tag = "g",
          .attributes = {{"fill", "none"},
                         {"stroke", "#000"},
                         {"stroke-width", fmt::format("{}", kOutlineWidth)},
                         {"stroke-linecap", "round"},
                         {"stroke-linejoin", "round"}}};
}

}  // namespace engine
