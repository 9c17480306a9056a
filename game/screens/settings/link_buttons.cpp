/*
 * Four settings buttons that lead the player out of the game. A click runs the base click first
 * and then acts: the policy and terms buttons open a configured page, the support button builds a
 * mail link, and the share button hands its text to the share manager. All but the last leave
 * through OpenWithSafeExit.
 */
#include "game/screens/settings/link_buttons.h"

#include "engine/base/app_config.h"
#include "engine/base/encoding.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/services/game_services.h"
#include "game/core/services/share_manager.h"
#include "game/screens/settings/outbound_links.h"
#include "platform/device.h"

namespace pondero {
namespace {

constexpr auto kProductName = "Pondero";

}  // namespace

REGISTER_COMPONENT(PrivacyPolicyButton);
REGISTER_COMPONENT(TermsOfServiceButton);
REGISTER_COMPONENT(SupportButton);
REGISTER_COMPONENT(ShareButton);

void PrivacyPolicyButton::OnClick() {
  ButtonBase::OnClick();
  FirebaseConstants::SendSettingsEvent("privacy_policy");
  OpenWithSafeExit(Config<LinkSettings>().privacyPolicy);
}

void TermsOfServiceButton::OnClick() {
  ButtonBase::OnClick();
  FirebaseConstants::SendSettingsEvent("terms");
  OpenWithSafeExit(Config<LinkSettings>().termsOfService);
}

std::string SupportButton::MailLink(std::string_view address, std::string_view subject,
                                    std::string_view body) {
  if (address.empty()) return {};
  // Subject and body are encoded because a raw "&" in either would start a new field and cut the
  // text short. The address goes in unchanged, so it must already be valid inside a link.
  return fmt::format("mailto:{}?subject={}&body={}", address, PercentEncode(subject),
                     PercentEncode(body));
}

void SupportButton::OnClick() {
  ButtonBase::OnClick();
  FirebaseConstants::SendSettingsEvent("support");
  const platform::IDevice& device = Seam<platform::IDevice>();
  const std::string body =
      mailLocalizedString.Get(device.Model(), device.OperatingSystem(), device.AppVersion(),
                              Settings::GetString(ADJUST_AD_ID_KEY));
  OpenWithSafeExit(MailLink(Config<LinkSettings>().supportEmail,
                            mailSubjectLocalizedString.Get(kProductName), body));
}

void ShareButton::OnClick() {
  ButtonBase::OnClick();
  // The event waits in the callback, so it goes out when the share manager calls back, not at the
  // click as with the other three buttons.
  ShareManager::CreateAndShare(
      kProductName, "", shareLocalizedString.Get(GameServices::APP_SHARE_LINK()), "",
      ShareManager::SharePlatform::None, [] { FirebaseConstants::SendSettingsEvent("share"); });
}

}  // namespace pondero
