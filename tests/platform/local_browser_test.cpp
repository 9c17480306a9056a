#include "platform/local/local_browser.h"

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

  std::ofstream(_bin / "xdg-open") << "#!/bin/sh\n";
  EXPECT_FALSE(Desktop::CanOpenUrls());  // not yet a program
  std::filesystem::permissions(_bin / "xdg-open", std::filesystem::perms::owner_all);
  EXPECT_TRUE(Desktop::CanOpenUrls());
}

}  // namespace
}  // namespace platform
