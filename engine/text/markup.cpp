/*
 * Turns text with angle-bracket tags into runs of one format each, and escapes or strips such
 * text. Parsing goes from left to right: a recognised tag changes the current format or writes a
 * character or an icon, and what is not recognised is written as letters. The tags still open are
 * kept in a list, from which the format is rebuilt when one of them closes.
 */
#include "engine/text/markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/base/strings.h"

namespace engine {
namespace {

constexpr std::string_view kIconPlaceholder = "\uFFFC";
constexpr float kMaxScale = 10;

struct Tag {
  std::string name;
  // Views the markup being parsed, so a tag must not outlive that text.
  std::string_view value;
  int number = 0;
};

// Splits what stands between the angle brackets: name, name=value or name="value".
Tag SplitTag(std::string_view text) {
  const size_t equals = std::min(text.find('='), text.size());
  // Without an '=' both positions fall on the end of the text and the value is empty. The name is
  // lowercased, so <B> works as <b>, while the value keeps its case.
  Tag tag{ToLower(text.substr(0, equals)), text.substr(std::min(equals + 1, text.size()))};
  if (tag.value.size() >= 2 && tag.value.front() == '"' && tag.value.back() == '"') {
    tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  return tag;
}

// "150%" and "1.5em" both give 1.5.
std::optional<float> ParseProportion(std::string_view text) {
  float number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const std::string_view unit = text.substr(end - text.data());
  if (error != std::errc() || (unit != "%" && unit != "em")) return std::nullopt;
  if (unit == "%") number /= 100;
  // The comparison also turns away "nan%" and "inf%", which from_chars reads as numbers. Negative
  // amounts pass, for <voffset>.
  return std::abs(number) <= kMaxScale ? std::optional(number) : std::nullopt;
}

// <sprite="Sheet" index=2> is the picture icon2 of that sheet in content/icons.
std::string NumberedIcon(std::string_view value) {
  constexpr std::string_view kIndex = "\" index=";
  const size_t at = value.find(kIndex);
  // The value "Sheet" index=2 still has its quotes, as it does not end with one: `at` is 6 and the
  // name is the 5 letters from 1. Were `at` 0, the length at - 1 would wrap around.
  if (!value.starts_with('"') || at == value.npos || at == 0) return "";
  return fmt::format("content/icons/{}#icon{}", value.substr(1, at - 1),
                     value.substr(at + kIndex.size()));
}

// False when the tag is none that opens a stretch of text.
bool ApplyTag(const Tag& tag, TextFormat& format) {
  static constexpr std::pair<std::string_view, bool TextFormat::*> kSwitches[] = {
      {"b", &TextFormat::bold},
      {"i", &TextFormat::italic},
      {"u", &TextFormat::underline},
      {"s", &TextFormat::struck},
      {"nobr", &TextFormat::unbreakable}};
  for (const auto& [name, flag] : kSwitches) {
    if (tag.name == name) return format.*flag = true;
  }
  if (tag.name == "style") {
    format.style = tag.value;
    format.styleNumber = tag.number;
    return true;
  }
  if (tag.name == "color") {
    format.color = Color::Parse(tag.value);
    return format.color.has_value();
  }
  const std::optional<float> amount = ParseProportion(tag.value);
  if (tag.name == "size" && amount && *amount > 0.f) {
    // Replaces the scale around it and does not multiply it: 50% inside 200% gives 0.5.
    format.scale = *amount;
    return true;
  }
  if (tag.name == "voffset" && amount) {
    format.rise = *amount;
    return true;
  }
  return false;
}

class MarkupParser {
 public:
  std::vector<TextRun> Parse(std::string_view rest) && {
    while (!rest.empty()) {
      // A second '<' before any '>' means that the first opens no tag: in "< b <b>c" the "< b " is
      // written as letters.
      const size_t end = rest.starts_with('<') ? rest.find_first_of("<>", 1) : rest.npos;
      if (end != rest.npos && rest[end] == '>' && Take(SplitTag(rest.substr(1, end - 1)))) {
        rest.remove_prefix(end + 1);
        continue;
      }
      // The search starts at 1, so at least one character is taken, even a '<' that opened no tag,
      // and the loop moves on.
      const std::string_view letters = rest.substr(0, rest.find('<', 1));
      Write(letters);
      rest.remove_prefix(letters.size());
    }
    return std::move(_runs);
  }

 private:
  bool Take(const Tag& tag) {
    if (tag.name == "br" || tag.name == "lt") {
      Write(tag.name == "br" ? "\n" : "<");
      return true;
    }
    if (tag.name == "icon") return WriteIcon(std::string(tag.value));
    if (tag.name == "sprite") return WriteIcon(NumberedIcon(tag.value));
    return tag.name.starts_with('/') ? Close(tag.name.substr(1)) : Open(tag);
  }

  bool Open(Tag tag) {
    // The count of runs so far tells apart two equal styles with letters between their openings,
    // and a bold word inside one style keeps that style's number.
    tag.number = static_cast<int>(_runs.size());
    // Tried on a copy, because ApplyTag can clear the colour before it returns false.
    TextFormat format = _format;
    if (!ApplyTag(tag, format)) return false;
    _format = std::move(format);
    _open.push_back(tag);
    _isRunOpen = false;
    return true;
  }

  // Tags need not close in the order they opened.
  bool Close(const std::string& name) {
    const auto last = std::ranges::find(_open.rbegin(), _open.rend(), name, &Tag::name);
    if (last == _open.rend()) return false;
    // Erases the innermost tag of that name. The format is then rebuilt from the rest, since an
    // outer tag may set the same thing: after <b><b>x</b> the text is still bold.
    _open.erase(std::next(last).base());
    _format = {};
    for (const Tag& tag : _open) ApplyTag(tag, _format);
    _isRunOpen = false;
    return true;
  }

  void Write(std::string_view letters) {
    if (!_isRunOpen) _runs.push_back({.format = _format});
    _runs.back().text += letters;
    _isRunOpen = true;
  }

  // Bypasses Write, so that an icon shares its run with no letters on either side.
  bool WriteIcon(std::string picture) {
    if (picture.empty()) return false;
    _runs.push_back({std::string(kIconPlaceholder), _format, std::move(picture)});
    _isRunOpen = false;
    return true;
  }

  std::vector<TextRun> _runs;
  std::vector<Tag> _open;
  TextFormat _format;
  // Whether Write may add to the last run; false after a format change or an icon.
  bool _isRunOpen = false;
};

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view markup) { return MarkupParser().Parse(markup); }

// A '>' needs no escape, as it means something only after a '<': "a<b>" becomes "a<lt>b>" and
// parses back to "a<b>".
std::string EscapeMarkup(std::string_view text) { return ReplaceAll(text, "<", "<lt>"); }

std::string StripMarkup(std::string_view markup) {
  std::string letters;
  for (const TextRun& run : ParseMarkup(markup)) {
    if (run.icon.empty()) letters += run.text;
  }
  return letters;
}

}  // namespace engine
