/*
 * Checks how a downloaded list of promoted games is parsed, and how the controller turns it into
 * waiting videos. The parser tests pass text straight to the static functions. The controller
 * tests start a local content server, call Init and step the engine until the log or HasFinished
 * shows how far it got.
 */
#include "engine/base/files.h"
#include "game/extras/crosspromo/cross_promo_controller.h"
#include "game/extras/crosspromo/cross_promo_list.h"
#include "platform/services/content_server.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

TEST(CrossPromoListTest, BlankLinesAndMixedLineEndsDoNotShiftTheGroups) {
  const auto games = CrossPromoList::Parse(
      "2\r\n\r\nHills\r\ncom.example.hills\nhills.mp4\n\nOwl\ncom.example.owl\r\nowl.webm\nmore\n");
  // The leading 2 announces two games of three lines each. Blank lines don't count towards a
  // group, and the line left over after the second game is ignored.
  ASSERT_TRUE(games);
  ASSERT_EQ(games->size(), 2u);
  EXPECT_EQ((*games)[1].name, "Owl");
  EXPECT_EQ((*games)[1].videoFileName, "owl.webm");
  // A count that is no number refuses the whole list, while a count that is too high, 3 with one
  // full game behind it, still yields that game.
  EXPECT_FALSE(CrossPromoList::Parse("two\nA\nb.c\nd.mp4"));
  EXPECT_EQ(CrossPromoList::Parse("3\nA\ncom.a\na.mp4")->size(), 1u);
}

// The list comes from the network: its names reach the data folder and the store link.
TEST(CrossPromoListTest, UnsafeNamesAndIdsLeaveTheirGameOut) {
  for (const char* video : {"../../settings.db.mp4", "a/b.mp4", "x.mp4?y=1", "clip.exe", ".mp4"}) {
    EXPECT_FALSE(CrossPromoList::IsVideoFileName(video)) << video;
  }
  for (const char* id : {"javascript:alert(1)", "com..a", "com", "1com.a", "com.a&b=c", ""}) {
    EXPECT_FALSE(CrossPromoList::IsPackageId(id)) << id;
  }
  EXPECT_TRUE(CrossPromoList::IsPackageId("com.example.game_2"));
  // The id com.a is valid, so the path in the video name alone drops the first game.
  const auto games =
      CrossPromoList::Parse("2\nBad\ncom.a\n../x.mp4\nGood\ncom.example.good\ngood.mp4\n");
  ASSERT_EQ(games->size(), 1u);
  EXPECT_EQ(games->front().name, "Good");
}

TEST(CrossPromoListTest, LanguagesPickTheirListAndTheirPlayWord) {
  EXPECT_EQ(CrossPromoLanguageCode("de"), "DE");
  // The two lookups are independent: nl has a play word but no list code, so its controller asks
  // for the list without a suffix.
  EXPECT_EQ(CrossPromoLanguageCode("nl"), std::nullopt);
  EXPECT_EQ(CrossPromoPlayText("nl"), "SPELEN");
  EXPECT_EQ(CrossPromoPlayText("pl"), "PLAY");
}

class CrossPromoControllerTest : public EngineTest {};

// With four videos missing, three come while no screen takes one; a fourth after a screen has.
TEST_F(CrossPromoControllerTest, KeepsAtMostThreeFreshVideosWaiting) {
  std::string list = "4\n";
  std::map<std::string, std::string> files;
  for (int i = 1; i <= 4; ++i) {
    list += fmt::format("Game {}\ncom.example.g{}\ng{}.mp4\n", i, i, i);
    files.emplace(fmt::format("cross/video/g{}.mp4", i), "frames");
  }
  files.emplace("cross/android/pondero.txt", list);
  platform::LocalContentServer server(files);
  CrossPromoController controller(server.Address(), "pondero", "nl");
  controller.Init();
  StepUntil([&] { return LogCount("Download complete:") == 3; });
  // Three more seconds would let a fourth download show itself if the limit did not hold.
  Advance(3);
  EXPECT_EQ(LogCount("Download complete:"), 3);
  const auto first = controller.GetVideClipInformation();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->AppBundleURL(), "https://play.google.com/store/apps/details?id=com.example.g1");
  // Taking the first clip freed a place, so the fourth video can now load and the controller can
  // finish.
  StepUntil([&] { return controller.HasFinished(); });
  EXPECT_EQ(LogCount("Download complete:"), 4);
  EXPECT_EQ(controller.GetVideClipInformation()->Name, "Game 2");
}

// No list at all: ten retries of the list without language, then nothing, and no screen fails.
TEST_F(CrossPromoControllerTest, GivesUpAfterTenRetries) {
  platform::LocalContentServer server({});
  CrossPromoController controller(server.Address(), "pondero", "de");
  controller.Init();
  StepUntil([&] { return controller.HasFinished(); });
  EXPECT_EQ(LogCount("/cross/android/pondero_DE.txt : HTTP 404"), 1);
  EXPECT_EQ(LogCount("/cross/android/pondero.txt : HTTP 404"), 10);
  EXPECT_FALSE(controller.GetVideClipInformation());
}

}  // namespace
}  // namespace pondero
