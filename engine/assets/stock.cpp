/*
 * Serves stock pictures by a readable name. The constructor reads just the table of names and
 * codes; Get reads a picture's SVG file when it is first wanted, keeps the handle in the entry and
 * notes the entry in _made. ForgetUnused therefore visits loaded entries alone, and a forgotten
 * one is read again by the next Get.
 */
#include "engine/assets/stock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/assets/svg_source.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"

namespace engine {
namespace {

constexpr int kMaxSuggestions = 8;
// At this scale their outlines are as wide as those of our own sheets.
constexpr SvgSource::Scale kScale{
    .unitsPerWorldUnit = 50, .outlineWidth = 2, .hasInsetFills = true};
// In the units of the files: 72 of them make 1.44 world units at the scale above.
constexpr Box kCanvas{{0, 0}, {72, 72}};

// Takes the first field off a line of comma-separated values.
std::string_view TakeField(std::string_view& line) {
  // In `"a, b",X` the search for a comma starts at the closing quote, so the field is `"a, b"`.
  // Its quotes stay on, and Slug drops them.
  const size_t closingQuote = line.starts_with('"') ? line.find('"', 1) : 0;
  const std::string_view field = line.substr(0, line.find(',', closingQuote));
  // The last field has no comma after it, so the step past one is capped at the end of the line.
  line.remove_prefix(std::min(field.size() + 1, line.size()));
  return field;
}

// "woman’s hat" gives "womans-hat", "keycap: 1" gives "keycap-1".
std::string Slug(std::string_view annotation) {
  std::string slug;
  for (const unsigned char letter : annotation) {
    if (std::isalnum(letter)) {
      slug += static_cast<char>(std::tolower(letter));
    } else if ((letter == ' ' || letter == '-') && !slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  return slug;
}

Picture Read(std::string_view name, const std::string& file) {
  XmlNode root = LoadXml(file);
  root.tag = "g";
  auto source = std::make_shared<SvgSource>(std::move(root), file, kScale);
  source->name = name;
  const Box ink = source->MeasureInk(kCanvas);
  // The pivot is the middle of the ink, not of the canvas: ink from x = 10 to x = 50 turns about x
  // = 30.
  source->Crop(ink, ink.Center());
  return Picture(std::move(source));
}

}  // namespace

Stock::Stock() {
  const std::string file = AssetPath("stock/data/openmoji.csv");
  std::istringstream table(ReadContentFile(file));
  std::string row;
  // The first row is read and dropped; a table without even that is refused.
  if (!std::getline(table, row)) throw ContentError(file, 1, "the stock pictures are missing");
  while (std::getline(table, row)) {
    std::string_view fields = row;
    TakeField(fields);  // The character itself.
    const std::string_view code = TakeField(fields);
    TakeField(fields);  // Group.
    TakeField(fields);  // Subgroup.
    // The code is a view into `row`, which the next getline overwrites, so the entry gets a copy.
    _entries.emplace(Slug(TakeField(fields)), Entry{std::string(code)});
  }
}

Picture Stock::Get(std::string_view name) {
  const auto found = _entries.find(name);
  if (found == _entries.end()) {
    throw ArgumentError(fmt::format("no stock picture is named '{}'{}", name, Suggestions(name)));
  }
  Entry& entry = found->second;
  if (!entry.picture) {
    entry.picture = Read(name, AssetPath(fmt::format("stock/color/svg/{}.svg", entry.code)));
    // Noted only after Read has succeeded. These pointers lead into _entries, so no entry may be
    // moved or erased while it is listed here.
    _made.push_back(&entry);
  }
  return entry.picture;
}

int Stock::ForgetUnused() {
  return static_cast<int>(std::erase_if(_made, [](Entry* entry) {
    // One count is the entry's own handle. A dropped entry leaves _made as well, so the next Get
    // can list it again without a duplicate.
    if (entry->picture.Source().use_count() > 1) return false;
    entry->picture = {};
    return true;
  }));
}

std::string Stock::Suggestions(std::string_view name) const {
  // "big-red-apple" is searched for as "apple". Without a dash, npos + 1 wraps round to 0 and the
  // whole name is used.
  const std::string_view lastWord = name.substr(name.rfind('-') + 1);
  std::string text;
  int count = 0;
  for (const auto& [candidate, entry] : _entries) {
    if (candidate.find(lastWord) == candidate.npos || candidate.ends_with("skin-tone")) continue;
    text += (count == 0 ? "; there are " : ", ") + candidate;
    if (++count == kMaxSuggestions) break;
  }
  return text;
}

}  // namespace engine
