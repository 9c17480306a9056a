#pragma once

#include <string>
#include <string_view>

// The player's public identity in the competitive modes: a name and an avatar.
namespace pondero {

// The rules of a display name. They count characters (code points), not bytes.
namespace PlayerProfileValidator {
inline constexpr int MaxLength = 16;
inline constexpr int MinVisibleCharacters = 3;
// Besides these, the letters and digits of Arabic, the game's other language.
inline constexpr std::u32string_view AllowedChars =
    U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    U"\u00E7\u011F\u0131\u00F6\u015F\u00FC\u00C7\u011E\u0130\u00D6\u015E\u00DC ";

// The allowed characters of the input, the first 16 of them, without spaces around them.
std::string SanitizeDisplayName(std::string_view input);
// Characters that are not the space.
int CountVisibleCharacters(std::string_view input);
// At least three visible characters once sanitized.
bool IsComplete(std::string_view input);
bool IsValidCharacter(char32_t c);
// The character, or NUL when it is not allowed.
char32_t ValidateCharacter(char32_t c);
}  // namespace PlayerProfileValidator

namespace PlayerProfileAvatarIds {
inline constexpr std::string_view Prefix = "player_avatar_";
// "player_avatar_07" for 7; a negative index counts as 0.
std::string FromIndex(int avatarIndex);
}  // namespace PlayerProfileAvatarIds

// A profile as read or saved. Immutable; the name is always sanitized.
class PlayerProfileSnapshot {
 public:
  PlayerProfileSnapshot(std::string_view displayName, int avatarIndex);

  // No name, the first avatar; not complete.
  static const PlayerProfileSnapshot& Empty();

  const std::string& DisplayName() const { return _displayName; }
  int AvatarIndex() const { return _avatarIndex; }
  const std::string& AvatarId() const { return _avatarId; }
  bool IsComplete() const { return _isComplete; }

  bool operator==(const PlayerProfileSnapshot&) const = default;

 private:
  std::string _displayName;
  int _avatarIndex;
  std::string _avatarId;
  bool _isComplete;
};

}  // namespace pondero
