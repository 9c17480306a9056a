#include "platform/local/local_browser.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/paths.h"
#include "engine/runtime/desktop.h"
#include "engine/runtime/window.h"
#include "engine/scene/scene.h"
#include "platform/local/stand_in_card.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

// A desktop with a window, whose PATH holds only a folder of this test's.
class LocalBrowserTest : public EngineTest {
 protected:
  LocalBrowserTest() : _path(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories(_bin);
    setenv("PATH", _bin.c_str(), true);
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    Window::Open("Test", {300, 320}, false);
  }
  ~LocalBrowserTest() override { setenv("PATH", _path.c_str(), true); }

  void PlaceOpener(const std::string& script) {
    std::ofstream(_bin / "xdg-open") << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(_bin / "xdg-open", std::filesystem::perms::owner_all);
  }
  static List<Ref<StandInCard>> Cards() { return FindAllComponents<StandInCard>(); }

  // In this test's own folder: runs side by side must not take each other's opener away.
  const std::filesystem::path _bin = DataPath("bin");
  const std::string _path;
};

// With no opener on the machine the address still reaches the player, on a card, rather than a
// log line that says that a program was not found.
TEST_F(LocalBrowserTest, WithNoBrowserToStartTheCardGivesThePlayerTheAddress) {
  std::filesystem::remove(_bin / "xdg-open");
  EXPECT_FALSE(Desktop::CanOpenUrls());
  EXPECT_TRUE(LocalBrowser().Open("https://example.com/claim?campaign=7"));
  Step();
  const auto cards = FindAllComponents<StandInCard>();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_THAT(cards[0]->text->Text(), testing::HasSubstr("https://example.com/claim?campaign=7"));
  EXPECT_TRUE(Logged("No browser could be started"));
  // Too long to type: a click copies it.
  Advance(1);
  cards[0]->choices->Find("copyAddress")->Get<Button>()->onClick();
  Step();
  EXPECT_EQ(Desktop::ClipboardText(), "https://example.com/claim?campaign=7");
  EXPECT_THAT(Cards().back()->text->Text(), testing::HasSubstr("copied"));

  std::ofstream(_bin / "xdg-open") << "#!/bin/sh\n";
  EXPECT_FALSE(Desktop::CanOpenUrls());  // not yet a program
  std::filesystem::permissions(_bin / "xdg-open", std::filesystem::perms::owner_all);
  EXPECT_TRUE(Desktop::CanOpenUrls());
}

// An opener on a desktop with no browser behind it fails, or starts nothing and says nothing.
// Either way the player still gets the address, as when there is no opener at all; a browser that
// comes to the front takes it, and then no card comes.
TEST_F(LocalBrowserTest, WhenNoBrowserTakesTheAddressTheCardGivesItToThePlayer) {
  struct Case {
    const char* opener;
    bool leaves;  // the game loses the focus to what the opener started
    bool cardAtOnce;
    bool cardLater;
  };
  for (const Case& c :
       {Case{"echo 'no method available for opening' >&2; exit 3", false, true, true},
        Case{"kill -9 $$", false, true, true}, Case{"exit 0", false, false, true},
        Case{"exit 0", true, false, false}}) {
    SCOPED_TRACE(c.opener);
    for (const Ref<StandInCard>& card : Cards()) Destroy(card->GetObject());
    Step();
    PlaceOpener(c.opener);
    EXPECT_TRUE(LocalBrowser().Open("https://example.com/claim?campaign=7"));
    if (c.leaves) {
      SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}};
      SDL_PushEvent(&event);
      Desktop::PumpEvents();
    }
    Step();
    EXPECT_EQ(Cards().Count(), c.cardAtOnce ? 1 : 0);
    Advance(11);
    const auto cards = Cards();
    ASSERT_EQ(cards.Count(), c.cardLater ? 1 : 0);
    if (c.cardLater) {
      EXPECT_THAT(cards[0]->text->Text(),
                  testing::HasSubstr("https://example.com/claim?campaign=7"));
    }
  }
}

}  // namespace
}  // namespace platform
