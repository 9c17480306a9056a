/*
 * Applies the display name rules and builds snapshots that already obey them. The snapshot's
 * constructor sanitizes the name first and derives the avatar id and completeness from the cleaned
 * values.
 */
#include "game/social/profile/player_profile_snapshot.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"

namespace pondero {
namespace {

// The ranges leave out U+0640, the stretching mark between the two runs of letters, and the vowel
// marks from U+064B on.
bool IsArabicLetterOrDigit(char32_t c) {
  return (c >= U'\u0621' && c <= U'\u063A') || (c >= U'\u0641' && c <= U'\u064A') ||
         (c >= U'\u0660' && c <= U'\u0669');
}

}  // namespace

std::string PlayerProfileValidator::SanitizeDisplayName(std::string_view input) {
  std::u32string kept;
  for (const char32_t c : engine::CodePoints(input)) {
    // Only kept characters count: refused ones are skipped and use up none of the 16 places.
    if (static_cast<int>(kept.size()) == MaxLength) break;
    if (IsValidCharacter(c)) kept += c;
  }
  // The cut comes first, so leading spaces count towards the limit.
  const size_t first = kept.find_first_not_of(U' ');
  // Nothing was kept, or only spaces; the substr below needs a real first position.
  if (first == std::u32string::npos) return {};
  return engine::Utf8(
      std::u32string_view(kept).substr(first, kept.find_last_not_of(U' ') - first + 1));
}

int PlayerProfileValidator::CountVisibleCharacters(std::string_view input) {
  const std::u32string points = engine::CodePoints(input);
  return static_cast<int>(std::ranges::count_if(points, [](char32_t c) { return c != U' '; }));
}

// Inner spaces do not count: "A b" has two visible characters and is incomplete, "A bc" has three
// and passes.
bool PlayerProfileValidator::IsComplete(std::string_view input) {
  return CountVisibleCharacters(SanitizeDisplayName(input)) >= MinVisibleCharacters;
}

bool PlayerProfileValidator::IsValidCharacter(char32_t c) {
  return AllowedChars.find(c) != std::u32string_view::npos || IsArabicLetterOrDigit(c);
}

char32_t PlayerProfileValidator::ValidateCharacter(char32_t c) {
  return IsValidCharacter(c) ? c : U'\0';
}

std::string PlayerProfileAvatarIds::FromIndex(int avatarIndex) {
  // Two digits are a minimum width, so 123 gives "player_avatar_123".
  return fmt::format("{}{:02}", Prefix, std::max(0, avatarIndex));
}

// Members are initialized in the order of their declaration, and the id and completeness read the
// members before them, so that order must stay.
PlayerProfileSnapshot::PlayerProfileSnapshot(std::string_view displayName, int avatarIndex)
    : _displayName(PlayerProfileValidator::SanitizeDisplayName(displayName)),
      _avatarIndex(std::max(0, avatarIndex)),
      _avatarId(PlayerProfileAvatarIds::FromIndex(_avatarIndex)),
      _isComplete(PlayerProfileValidator::IsComplete(_displayName)) {}

const PlayerProfileSnapshot& PlayerProfileSnapshot::Empty() {
  static const PlayerProfileSnapshot empty("", 0);
  return empty;
}

}  // namespace pondero
