/*
 * Checks the profile rules that need neither a screen nor a running engine: cleaning and judging
 * names, building avatar ids and clamping avatar indices. Each name in the table goes through the
 * validator and also through a snapshot, so the cleaned text and the verdict on completeness are
 * tested on the same input.
 */
#include <gtest/gtest.h>

#include "game/social/profile/player_profile_avatar_catalog.h"
#include "game/social/profile/player_profile_snapshot.h"

namespace pondero {
namespace {

TEST(PlayerProfileRules, NamesAreSanitizedAndCountedInCharacters) {
  struct Case {
    const char* input;
    const char* sanitized;
    bool isComplete;
  };
  // The literal with the combining mark is split in two because a and b are hex digits and would
  // otherwise be read as part of the escape before them.
  for (const Case& c : {
           Case{"  Ab  ", "Ab", false},
           Case{"Abc", "Abc", true},
           Case{"A B C", "A B C", true},
           Case{"\xC3\xBC_\xC5\x9F!\xC3\x96", "\xC3\xBC\xC5\x9F\xC3\x96", true},  // üşÖ
           Case{"Zo\xC3\xAB", "Zo", false},  // ë is not allowed
           Case{"abcdefghijklmnopqrst", "abcdefghijklmnop", true},
           Case{"                abc", "", false},  // the cut comes before the trim
           Case{"\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA9", "\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA9", true},
           Case{"c\xCC\xA7"
                "ab",
                "cab", true},  // a combining mark is a character of its own
           Case{"", "", false},
       }) {
    EXPECT_EQ(PlayerProfileValidator::SanitizeDisplayName(c.input), c.sanitized) << c.input;
    EXPECT_EQ(PlayerProfileSnapshot(c.input, 0).IsComplete(), c.isComplete) << c.input;
  }
  // Sixteen Arabic letters are 32 bytes and all are kept.
  std::string arabic;
  // Twenty letters make 40 bytes, of which 16 times 2 remain, so the limit counts characters and
  // not bytes.
  for (int i = 0; i < 20; ++i) arabic += "\xD8\xA8";
  EXPECT_EQ(PlayerProfileValidator::SanitizeDisplayName(arabic).size(), 32u);
  // A null character means refused, and an allowed one comes back unchanged.
  EXPECT_EQ(PlayerProfileValidator::ValidateCharacter(U'#'), U'\0');
  EXPECT_EQ(PlayerProfileValidator::ValidateCharacter(U'\u0130'), U'\u0130');
}

TEST(PlayerProfileRules, AvatarIdsAndSnapshots) {
  EXPECT_EQ(PlayerProfileAvatarIds::FromIndex(-3), "player_avatar_00");
  EXPECT_EQ(PlayerProfileAvatarIds::FromIndex(7), "player_avatar_07");
  // The number is padded to two digits but not cut to two.
  EXPECT_EQ(PlayerProfileAvatarIds::FromIndex(100), "player_avatar_100");
  // The snapshot cleans its input when it is built: the name is trimmed and loses the #, and a
  // negative index becomes 0.
  const PlayerProfileSnapshot profile("  Zibbo#  ", -4);
  EXPECT_EQ(profile.DisplayName(), "Zibbo");
  EXPECT_EQ(profile.AvatarIndex(), 0);
  EXPECT_EQ(profile.AvatarId(), "player_avatar_00");
  EXPECT_FALSE(PlayerProfileSnapshot::Empty().IsComplete());
}

TEST(PlayerProfileRules, TheCatalogClampsIndices) {
  PlayerProfileAvatarCatalog catalog;
  // An empty catalog gives index 0 although no entry exists there, so GetEntry() can return null
  // and the frame colour falls back to white.
  EXPECT_EQ(catalog.ClampIndex(3), 0);
  EXPECT_EQ(catalog.GetEntry(0), nullptr);
  EXPECT_EQ(catalog.GetFrameColor(2), Color::White());
  for (int i = 0; i < 5; ++i) catalog.avatarEntries.push_back({.frameColor = Color::Rgb(i)});
  EXPECT_EQ(catalog.ClampIndex(9), 4);
  // The pointer leads into the catalog's own list, so adding entries may make it invalid.
  EXPECT_EQ(catalog.GetEntry(-1), &catalog.avatarEntries[0]);
  EXPECT_EQ(catalog.GetFrameColor(9), Color::Rgb(4));
}

}  // namespace
}  // namespace pondero
