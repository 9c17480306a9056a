/*
 * Opens a page through the caller's opener or, without one, the browser seam, and reports an empty
 * address or a std::exception as false.
 */
#include "game/cashlink/engine/external_url_opener.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"
#include "platform/browser.h"

namespace pondero::ExternalUrlOpener {

// Only UniversalLinkOnly depends on the platform, and Android is tested first. SystemDefault gives
// PlainOpenUrl everywhere.
OpenStrategy Resolve(OpenPolicy policy, bool isAndroid, bool isIos) {
  if (policy == OpenPolicy::UniversalLinkOnly && isAndroid)
    return OpenStrategy::AndroidRequireNonBrowserIntent;
  if (policy == OpenPolicy::UniversalLinkOnly && isIos) return OpenStrategy::IosUniversalLinkOnly;
  return OpenStrategy::PlainOpenUrl;
}

bool Open(const std::string& url, OpenPolicy policy, const std::function<void()>& beforeOpen,
          const PlatformOpenFn& platformOpen) {
  if (url.empty()) return false;
  const OpenStrategy strategy = Resolve(policy, false, false);
  // The hook shares the try with the opener, so a hook that throws keeps the page closed.
  try {
    if (beforeOpen) beforeOpen();
    return platformOpen ? platformOpen(url, strategy) : PlatformOpen(url, strategy);
  } catch (const std::exception& error) {
    Log::Warning("[CashLink] opening the page failed: {}", error.what());
    return false;
  }
}

bool PlatformOpen(const std::string& url, OpenStrategy) {
  return Seam<platform::IBrowser>().Open(url);
}

}  // namespace pondero::ExternalUrlOpener
