/*
 * Checks the tiles that promote a fixed set of games. SetGames supplies the games, each tile looks
 * up its own place among them, and a click opens the link and reports an event. Links and
 * analytics are replaced by recorders, so the tests read what would have gone out.
 */
#include "game/extras/crosspromo/static_cross_promo.h"

#include "engine/base/seam.h"
#include "engine/ui/button.h"
#include "platform/links.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/support/gestures.h"

namespace pondero {
namespace {

struct OpenedLinks final : platform::ILinks {
  void Open(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

class StaticCrossPromoTest : public GestureTest {
 protected:
  // The games are static and would otherwise still be set when the next test starts.
  ~StaticCrossPromoTest() override { StaticCrossPromo::SetGames({}); }

  OpenedLinks& links = Wire<platform::ILinks, OpenedLinks>();
  RecordedAnalytics& analytics = RecordedAnalytics::Start();
};

TEST(StaticCrossPromoNamesTest, EventNamesAreTheGamesNameInSnakeCase) {
  // The apostrophe and each space become an underscore, which is why the s stands alone.
  EXPECT_EQ(StaticCrossPromo::EventName("Zibbo's Big Day 2"),
            "c_immersiveads_crosspromo_zibbo_s_big_day_2");
}

// A place that the settings give no game shows nothing; one that they do opens its link.
TEST_F(StaticCrossPromoTest, ATileOpensItsGamesLinkOrHidesWithoutOne) {
  StaticCrossPromo::SetGames({{.name = "Night Owl", .link = "https://example.com/owl"}});
  const Ref<Object> scene = Build(R"(
/first: {Rect: {size: 200}, Image: , Button: , StaticCrossPromo: {crossPromoGame: First}}
/second: {Rect: {size: 200}, Image: , Button: , StaticCrossPromo: {crossPromoGame: Second}})");
  Step(2);
  EXPECT_FALSE(scene->Find("second")->IsActiveSelf());
  EXPECT_TRUE(scene->Find("first")->Get<Image>()->image);
  scene->Find("first")->Get<Button>()->onClick();
  EXPECT_THAT(links.opened, testing::ElementsAre("https://example.com/owl"));
  // The event may arrive some frames after the click, so the test waits for it.
  StepUntil([&] { return !analytics.events.empty(); });
  EXPECT_THAT(analytics.events, testing::Contains("c_immersiveads_crosspromo_night_owl {}"));
}

}  // namespace
}  // namespace pondero
