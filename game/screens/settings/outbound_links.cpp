/*
 * Marks a safe exit before the link opens, so the mark is already set when the game loses focus.
 */
#include "game/screens/settings/outbound_links.h"

#include "engine/base/seam.h"
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "platform/links.h"

namespace pondero {

void OpenWithSafeExit(std::string_view url) {
  AppOpenAdAdapter::SetSafeExit();
  Seam<platform::ILinks>().Open(url);
}

}  // namespace pondero
