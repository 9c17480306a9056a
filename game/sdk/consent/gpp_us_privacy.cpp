/*
 * Turns a GPP string into bits and looks for opt-outs at fixed offsets. The string is split at '~'
 * into a header and sections; the header, or else the separate list, supplies one id for each
 * section by position, and the id selects the offsets to read. Two kinds of failure are kept
 * apart: an empty result from ReadHeader lets the list take over, while a FormatError ends the
 * decoding without an answer.
 */
#include "game/sdk/consent/gpp_us_privacy.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

constexpr int HeaderType = 3;
constexpr int NotApplicable = 0;
constexpr int OptedOut = 1;

using Bits = std::vector<bool>;
using SectionIds = std::vector<int>;

// Bit offsets of the two-bit fields in a section's core segment.
struct Layout {
  // A field the section does not have is left without a value, and Decode passes over it.
  std::optional<size_t> SaleOptOut, SharingOptOut, TargetedAdvertisingOptOut;
};

constexpr Layout UsNational{18, 20, 22};
constexpr Layout California{12, 14, std::nullopt};
constexpr Layout Utah{14, std::nullopt, 16};
constexpr Layout StateTemplate{12, std::nullopt, 14};

Layout LayoutOf(int sectionId) {
  constexpr std::array kTemplateStates{9, 10, 12, 13, 15, 16, 23};
  if (sectionId == 7) return UsNational;
  if (sectionId == 8) return California;
  if (sectionId == 11) return Utah;
  // An unlisted id gets a layout without fields, so its section adds no answer but still takes up
  // its position.
  return std::ranges::count(kTemplateStates, sectionId) > 0 ? StateTemplate : Layout{};
}

// Either base64 alphabet, six bits a character. Empty when the text is not base64.
Bits DecodeBits(std::string_view text) {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  Bits bits;
  for (const char c : text.substr(0, text.find('='))) {
    const size_t value = kAlphabet.find(c == '+' ? '-' : c == '/' ? '_' : c);
    if (value == std::string_view::npos) return {};
    // The highest bit goes first: 'D' has index 3 and gives 000011.
    for (int bit = 5; bit >= 0; --bit) bits.push_back((value >> bit & 1) != 0);
  }
  return bits;
}

// The caller makes sure that the whole range lies within the bits.
int ReadInt(const Bits& bits, size_t offset, size_t length) {
  int value = 0;
  for (size_t i = offset; i < offset + length; ++i) value = value * 2 + (bits[i] ? 1 : 0);
  return value;
}

int RequireId(int64_t value) {
  if (value > std::numeric_limits<int>::max()) throw FormatError("A GPP section id is too large");
  return static_cast<int>(value);
}

// Bits weigh 1, 2, 3, 5, 8 and so on, and a second 1 in a row ends the number without being
// counted. In 0011 the third bit adds 3 and the fourth ends it, so the result is 3.
int64_t ReadFibonacci(const Bits& bits, size_t& offset) {
  int64_t value = 0, weight = 1, nextWeight = 2;
  bool previous = false;
  while (offset < bits.size()) {
    const bool bit = bits[offset++];
    if (bit && previous) return value;
    // Stops a long run of bits before the weights can overflow 64 bits.
    RequireId(weight);
    if (bit) value += weight;
    weight = std::exchange(nextWeight, nextWeight + weight);
    previous = bit;
  }
  throw FormatError("Unterminated Fibonacci code");
}

std::optional<SectionIds> ReadHeader(std::string_view header, size_t sectionCount) {
  constexpr size_t kEntriesOffset = 24;
  const Bits bits = DecodeBits(header);
  if (bits.size() < kEntriesOffset || ReadInt(bits, 0, 6) != HeaderType) return std::nullopt;

  SectionIds ids;
  size_t offset = kEntriesOffset;
  for (int entries = ReadInt(bits, 12, 12); entries > 0; --entries) {
    // A header that ends before its announced entries counts as unreadable, and the list is tried
    // instead.
    if (offset >= bits.size()) return std::nullopt;
    const bool isRange = bits[offset++];
    // Ids are stored as distances from the one before. In an empty list, a range with the codes 7
    // and 1 starts at 0 + 7 and ends at 7 + 1, which gives the ids 7 and 8.
    const int first = RequireId((ids.empty() ? 0 : ids.back()) + ReadFibonacci(bits, offset));
    const int last = isRange ? RequireId(first + ReadFibonacci(bits, offset)) : first;
    // The counter is wider than the ids, so stepping past the largest int does not overflow.
    for (int64_t id = first; id <= last; ++id) {
      // Ends a huge range early, before it can fill the memory.
      if (ids.size() == sectionCount) throw FormatError("More GPP ids than sections");
      ids.push_back(static_cast<int>(id));
    }
  }
  return ids;
}

std::optional<SectionIds> ParseSectionIds(std::string_view list) {
  SectionIds ids;
  for (const std::string& piece : Split(ReplaceAll(list, ",", "_"), '_')) {
    const std::optional<int> id = ParseInt(piece);
    if (!id) return std::nullopt;
    ids.push_back(*id);
  }
  return ids;
}

std::optional<bool> Decode(std::string_view gppString, std::string_view gppSectionIds) {
  const std::vector<std::string> pieces = Split(gppString, '~');
  const size_t sectionCount = pieces.size() - 1;
  std::optional<SectionIds> ids = ReadHeader(pieces.front(), sectionCount);
  if (!ids) ids = ParseSectionIds(gppSectionIds);
  // Sections and ids are matched by position, so a differing count would apply the wrong layouts.
  if (!ids || ids->size() != sectionCount) return std::nullopt;

  std::optional<bool> optedOut;
  for (size_t i = 0; i < sectionCount; ++i) {
    const std::string_view section = pieces[i + 1];
    const Bits core = DecodeBits(section.substr(0, section.find('.')));
    const auto [sale, sharing, targeted] = LayoutOf((*ids)[i]);
    for (const std::optional<size_t> offset : {sale, sharing, targeted}) {
      // A section cut short gives no answer for the fields that lie beyond its end.
      if (!offset || *offset + 2 > core.size()) continue;
      const int answer = ReadInt(core, *offset, 2);
      // One opt-out is enough and is not taken back by later answers. The answers 2, 0, 1 give
      // false, leave it at false, then make it true; if every field is 0, the result stays without
      // a value.
      if (answer != NotApplicable) optedOut = optedOut.value_or(false) || answer == OptedOut;
    }
  }
  return optedOut;
}

}  // namespace

std::optional<bool> GppUsPrivacy::TryGetOptOut(std::string_view gppString,
                                               std::string_view gppSectionIds) {
  if (gppString.empty()) return std::nullopt;
  try {
    return Decode(gppString, gppSectionIds);
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

}  // namespace pondero
