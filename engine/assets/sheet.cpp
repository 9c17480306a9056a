/*
 * Reads an SVG sheet once and cuts single pictures out of it on demand. The constructor sorts the
 * elements into styles and entries, then indexes, checks and expands each entry. Get finds an
 * entry by id and caches its picture there; Cut collects what the entry refers to and wraps it
 * all, with the styles, in a document of its own. Entries are addressed by their position in
 * _entries, so after construction none may be added, removed or reordered without rebuilding the
 * index.
 */
#include "engine/assets/sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/house_style.h"
#include "engine/assets/path_check.h"
#include "engine/assets/svg_source.h"
#include "engine/base/error.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

bool IsDrawable(std::string_view tag) {
  constexpr std::string_view kTags[] = {"g",    "path",    "circle",   "ellipse", "rect",
                                        "line", "polygon", "polyline", "text",    "use"};
  return std::ranges::find(kTags, tag) != std::end(kTags);
}

// Whatever follows a dot in the style sheets.
std::set<std::string> ClassesOf(const std::vector<XmlNode>& styles) {
  std::set<std::string> classes;
  for (const XmlNode& style : styles) {
    for (const std::string& piece : Split(style.ToString(), '.')) {
      // `.wing-left{fill:red}` gives "wing-left". The split is coarse: `opacity:0.5` also yields
      // "5", which matters only to an element with a class of that name. The letter is unsigned
      // because isalnum does not take negative values.
      classes.emplace(piece.begin(), std::ranges::find_if(piece, [](unsigned char letter) {
                        return !std::isalnum(letter) && letter != '-' && letter != '_';
                      }));
    }
  }
  return classes;
}

// The id in href="#id" or in url(#id); empty for other attributes.
std::string_view ReferredId(std::string_view attribute, std::string_view value) {
  // ends_with covers `xlink:href` too. A value without the hash is taken whole as an id, so a link
  // out of the sheet ends as an unknown id in FindNeeds.
  if (attribute.ends_with("href")) return value.substr(value.starts_with('#') ? 1 : 0);
  constexpr std::string_view kUrl = "url(#";
  const size_t at = value.find(kUrl);
  if (at == value.npos) return {};
  value.remove_prefix(at + kUrl.size());
  return value.substr(0, value.find(')'));
}

}  // namespace

Sheet::Sheet(std::string file) : _file(std::move(file)) {
  XmlNode root = LoadXml(_file);
  if (root.tag != "svg") throw ContentError(_file, root.line, "the root element must be <svg>");
  const auto add = [this](XmlNode& node, bool isPicture) {
    if (node.tag == "style") return _styles.push_back(std::move(node));
    if (isPicture && node.Attribute("id").empty()) {
      throw ContentError(_file, node.line, fmt::format("a top-level <{}> needs an id", node.tag));
    }
    _entries.push_back({std::move(node), isPicture});
  };
  for (XmlNode& node : root.children) {
    if (node.tag == "defs") {
      for (XmlNode& definition : node.children) add(definition, false);
    } else {
      // Other elements, such as a top-level gradient, become entries as well, so that pictures can
      // refer to them, but they need no id.
      add(node, IsDrawable(node.tag));
    }
  }
  // Waits until all styles are gathered, since one at the end of the file may define a class that
  // the first picture uses.
  const std::set<std::string> ownClasses = ClassesOf(_styles);
  for (size_t entry = 0; entry < _entries.size(); ++entry) {
    // Indexed before it is expanded: a tube is drawn as two copies of its node, and an id on a
    // child would then be found twice.
    CheckAndIndex(entry);
    ExpandHouseStyle(_entries[entry].node, ownClasses, _file);
  }
}

Picture Sheet::Get(std::string_view id) {
  const auto found = _entryOfId.find(id);
  if (found != _entryOfId.end()) {
    Entry& entry = _entries[found->second];
    // The index also knows definitions and parts inside a picture, for references. Asking for one
    // of those ends in the error below.
    if (entry.isPicture && entry.node.Attribute("id") == id) {
      if (!entry.picture) entry.picture = Cut(found->second);
      return entry.picture;
    }
  }
  throw ArgumentError(fmt::format("{} has no picture '{}'", ShortAssetPath(_file), id));
}

bool Sheet::IsInUse() const {
  // The entry's own handle counts as one, and a picture not yet cut has no source and counts as
  // zero, so anything above one is a holder elsewhere.
  return std::ranges::any_of(
      _entries, [](const Entry& entry) { return entry.picture.Source().use_count() > 1; });
}

void Sheet::ForgetUnused() {
  for (Entry& entry : _entries) {
    // The count comes first: it is zero for a picture not yet cut, whose null source must not be
    // asked for `stays`.
    if (entry.picture.Source().use_count() == 1 && !entry.picture.Source()->stays)
      entry.picture = {};
  }
}

std::vector<Picture> Sheet::All() {
  std::vector<Picture> pictures;
  for (const Entry& entry : _entries) {
    // Goes through Get so that missing pictures are cut. That changes entries but never moves
    // them, so the loop stays valid.
    if (entry.isPicture) pictures.push_back(Get(entry.node.Attribute("id")));
  }
  return pictures;
}

void Sheet::CheckAndIndex(size_t entry) {
  _entries[entry].node.ForEach([&](const XmlNode& node) {
    const std::string_view id = node.Attribute("id");
    // A nested id maps to the top-level entry around it, so a reference to one part brings in the
    // entry as a whole.
    if (!id.empty() && !_entryOfId.emplace(id, entry).second) {
      throw ContentError(_file, node.line, fmt::format("the id '{}' is used twice", id));
    }
    if (node.tag != "path") return;
    if (const auto fault = FindPathFault(node.Attribute("d")))
      throw ContentError(_file, node.line, *fault);
  });
}

void Sheet::FindNeeds(size_t entry, std::set<size_t>& needs) {
  _entries[entry].node.ForEach([&](const XmlNode& node) {
    for (const auto& [attribute, value] : node.attributes) {
      const std::string_view id = ReferredId(attribute, value);
      if (id.empty()) continue;
      const auto found = _entryOfId.find(id);
      if (found == _entryOfId.end()) {
        throw ContentError(_file, node.line, fmt::format("nothing here has the id '{}'", id));
      }
      // Going on only from entries that are new to the set is what ends the recursion when two
      // definitions refer to each other.
      if (needs.insert(found->second).second) FindNeeds(found->second, needs);
    }
  });
}

// Each picture becomes a small document of its own, so its cost does not grow with the sheet.
Picture Sheet::Cut(size_t entry) {
  const XmlNode& node = _entries[entry].node;
  std::set<size_t> needs;
  FindNeeds(entry, needs);
  // A picture may refer to a part of itself, such as a gradient inside it. It is drawn in full
  // below, and a copy among the definitions would repeat its ids.
  needs.erase(entry);
  XmlNode definitions{.tag = "defs", .children = _styles};
  for (const size_t need : needs) definitions.children.push_back(_entries[need].node);
  XmlNode content = HouseStyleGroup();
  content.line = node.line;
  content.children = {definitions, node};

  auto source = std::make_shared<SvgSource>(std::move(content), _file,
                                            SvgSource::Scale{kSheetUnits, kOutlineWidth});
  source->name = node.Attribute("id");
  // Zero marks an outline that is not adjusted.
  if (node.Attribute("lines") == "scale") source->outlineWidth = 0;
  source->stays = node.Attribute("stays") == "true";
  const std::vector<float> box = Numbers(node, "bounds");
  if (box.empty()) {
    std::optional<Box>& measured = _entries[entry].measured;
    if (!measured) measured = source->Measure();
    source->Crop(*measured, {});
  } else {
    // The four numbers are x, y, width and height in sheet units: "-50 -50 100 100" is the box
    // from -50,-50 to 50,50.
    source->Crop(Box{{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}}, {});
  }
  if (const std::vector<float> slice = Numbers(node, "slice"); !slice.empty()) {
    // Unlike the bounds, these are stored in world units: "20 10" is read as 20 10 20 10 and gives
    // 0.2 at left and right, 0.1 at top and bottom.
    source->slice = {slice[0] / kSheetUnits, slice[1] / kSheetUnits, slice[2] / kSheetUnits,
                     slice[3] / kSheetUnits};
  }
  return Picture(std::move(source));
}

// None or four; one or two are repeated to make four.
std::vector<float> Sheet::Numbers(const XmlNode& node, std::string_view attribute) const {
  const auto fail = [&] {
    throw ContentError(_file, node.line, fmt::format("'{}' takes 1, 2 or 4 numbers", attribute));
  };
  std::vector<float> numbers;
  for (const std::string& word : Split(ReplaceAll(node.Attribute(attribute), ",", " "), ' ')) {
    if (word.empty()) continue;
    const std::optional<double> number = ParseDouble(word);
    if (!number) {
      // Always throws, so a word that is no number never reaches the dereference in the other
      // branch.
      fail();
    } else {
      numbers.push_back(static_cast<float>(*number));
    }
  }
  if (numbers.size() == 3 || numbers.size() > 4) fail();
  // With two numbers, i = 0 and 1 append the first and the second again; with one, each round
  // copies the one before. An absent attribute stays empty, which callers read as not given.
  for (size_t i = 0; !numbers.empty() && numbers.size() < 4; ++i) numbers.push_back(numbers[i]);
  return numbers;
}

}  // namespace engine
