#include "platform/links.h"

#include "app/wiring/features.h"
#include "engine/async/wait.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/runtime/desktop.h"
#include "game/core/localization/localization.h"
#include "platform/device.h"
#include "platform/local/local_browser.h"
#include "platform/local/stand_in_card.h"
#include "platform/share_sheet.h"

namespace pondero {
namespace {

// An address may come from a server, so it gets to open a page or a mail and nothing else.
bool IsPageOrMail(std::string_view url) {
  const std::string lower = ToLower(url);
  return lower.starts_with("https://") || lower.starts_with("http://") ||
         lower.starts_with("mailto:");
}

class DesktopLinks : public platform::ILinks {
 public:
  void Open(std::string_view url) override {
    if (!IsPageOrMail(url)) return Notify("link.not_set_up");
    const auto notOpened = [] { Notify("link.not_opened"); };
    if (!Desktop::OpenUrl(std::string(url), notOpened)) notOpened();
  }

 private:
  static void Notify(std::string_view textKey) {
    platform::StandInCard::Notify(Localized("link.title"), Localized(textKey));
  }
};

// A desktop has no share sheet, so nobody can tell what became of the text.
class ClipboardShareSheet : public platform::IShareSheet {
 public:
  void Share(platform::ShareRequest request) override {
    const std::string text = request.text + " " + request.url;
    Seam<platform::IDevice>().SetClipboardText(std::string(Trim(text)));
    platform::StandInCard::Notify(Localized("link.share_title"), Localized("link.share_copied"));
    if (request.onResult)
      NextFrame().OnDone(std::bind_front(request.onResult, platform::ShareResult::Unknown));
  }
};

}  // namespace

void WireLinks() {
  Wire<platform::ILinks, DesktopLinks>();
  Wire<platform::IBrowser, platform::LocalBrowser>();
  Wire<platform::IShareSheet, ClipboardShareSheet>();
}

}  // namespace pondero
