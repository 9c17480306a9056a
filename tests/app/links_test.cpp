/*
 * Checks how the desktop handles links and shares. Both tests call WireLinks() to put the
 * implementation in place; the first then reads the outcome from a notice card, the second from a
 * fake device's clipboard.
 */
#include "platform/links.h"

#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/core/localization/localization.h"
#include "game/core/services/share_manager.h"
#include "platform/device.h"
#include "platform/local/stand_in_card.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using LinksTest = EngineTest;

// Takes the last card found as the current one. back() needs at least one card, so call this only
// after something has put up a notice.
std::string Notice() { return FindAllComponents<platform::StandInCard>().back()->text->Text(); }

TEST_F(LinksTest, OnlyPagesAndMailsAreHandedToTheDesktop) {
  WireLinks();
  // There is no window here, so an address that is handed on cannot be opened.
  const std::pair<const char*, const char*> cases[] = {{"", "link.not_set_up"},
                                                       {"HTTPS://example.com", "link.not_opened"},
                                                       {"--help", "link.not_set_up"},
                                                       {"mailto:a@example.com", "link.not_opened"},
                                                       {"file:///etc/passwd", "link.not_set_up"}};
  // The notice tells which way an address went: "not set up" means it was refused, "not opened"
  // that it passed the filter. The scheme matches in capitals too.
  for (const auto& [url, notice] : cases) {
    Seam<platform::ILinks>().Open(url);
    EXPECT_EQ(Notice(), Localized(notice)) << url;
  }
}

TEST_F(LinksTest, SharingCopiesTheTextAndClaimsNoShare) {
  struct Device : platform::IDevice {
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboard;
  };
  const Device& device = Wire<platform::IDevice, Device>();
  WireLinks();
  // The callback fails the test if it runs, since a copy must not count as a share.
  ShareManager::CreateAndShare("Pondero", "", "Try it", "https://example.com",
                               ShareManager::SharePlatform::None, [] { ADD_FAILURE(); });
  Step(2);
  EXPECT_EQ(device.clipboard, "Try it https://example.com");
}

}  // namespace
}  // namespace pondero
