/*
 * Sends the player to a social network page and pays bulbs on the return. The configurator hands
 * each button its links, settings key and prize; a click then notes the button in a shared slot,
 * and the unpausing OnPause pays the button found there. The settings key remembers that the prize
 * was paid.
 */
#include "game/screens/settings/social_media_button.h"

#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/records/economy_configs.h"
#include "game/config/records/social_media_configs.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/amount_text.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/extras/flights/reward_flight.h"
#include "game/screens/settings/outbound_links.h"
#include "platform/links.h"

namespace pondero {
namespace {

// How long the network's app gets to take over, before its web page is opened instead.
constexpr float kAppLinkSeconds = 1;

// One slot for all the buttons: a second click elsewhere replaces the first, so one return pays at
// most one of them.
Ref<SocialMediaButton>& LastClickedButton() { return Global<Ref<SocialMediaButton>>(); }

}  // namespace

REGISTER_COMPONENT(SocialMediaButton);
REGISTER_COMPONENT(SocialMediaButtonsConfigurator);

void SocialMediaButton::GrantPrize(int amount, std::string_view platform) {
  GameServices::Get<EconomyManager>().AddBulb(amount, "social_media", platform);
}

void SocialMediaButton::Configure(std::string source, std::string defaultUrl, std::string intentUrl,
                                  std::string prefsKey, int prizeAmount) {
  _source = std::move(source);
  _defaultUrl = std::move(defaultUrl);
  _intentUrl = std::move(intentUrl);
  _prefsKey = std::move(prefsKey);
  _prizeAmount = prizeAmount;
  prizeAmountText->SetText(TimesText(prizeAmount));
  prizeIcon->SetActive(!IsPrizeCollected());
}

// Only the key's presence counts, not its value.
bool SocialMediaButton::IsPrizeCollected() const { return Settings::Has(_prefsKey); }

void SocialMediaButton::OnClick() {
  ButtonBase::OnClick();
  FirebaseConstants::SendSettingsEvent(_source);
  // The slot and the flag are set before the link opens, because OnPause reads the one and changes
  // the other.
  LastClickedButton() = this;
  _isLeftApp = false;
  OpenWithSafeExit(_intentUrl);
  // With equal links the fallback would only open the same page twice.
  if (_intentUrl == _defaultUrl) return;
  WaitAndDoRealtime(kAppLinkSeconds, [this] {
    if (!_isLeftApp) Seam<platform::ILinks>().Open(_defaultUrl);
  });
}

void SocialMediaButton::OnPause(bool paused) {
  // Set on pausing and on resuming alike: either one shows that the link took the player away, and
  // stops the fallback.
  _isLeftApp = true;
  if (paused || LastClickedButton() != this) return;
  // Emptied before paying, so a later return without a new click pays nothing.
  LastClickedButton() = {};
  CollectPrize();
}

void SocialMediaButton::CollectPrize() {
  if (IsPrizeCollected()) return;
  // Saved together with the bulbs, so that the player gets both or neither.
  Settings::SetInt(_prefsKey, 1);
  // Measured before the icon is hidden, as the flight starts from its place.
  const auto from = RewardFlightSource::FromRect(prizeIcon->GetRect());
  prizeIcon->Hide();
  GrantPrize(_prizeAmount, _source);
  RewardFlight::Fly(RewardKind::Bulb, _prizeAmount, from);
}

void SocialMediaButtonsConfigurator::OnEnable() {
  bool hasAnyPage = false;
  const auto configure = [&](const Ref<SocialMediaButton>& button, const std::string& source,
                             const SocialMediaPlatform& page) {
    // The source is part of the settings key, so renaming one would let players who were already
    // paid collect again.
    button->Configure(source, page.webUrl, page.intentUrl, "tarvo.pondero." + source,
                      EconomyConfigs::Config().socialMediaPrize);
    const bool hasPage = !page.webUrl.empty() || !page.intentUrl.empty();
    button->SetActive(hasPage);
    hasAnyPage |= hasPage;
  };
  const SocialMediaConfig& pages = SocialMediaConfigs::Config();
  configure(youtubeButton, "youtube", pages.youtube);
  configure(tiktokButton, "tiktok", pages.tiktok);
  configure(instagramButton, "instagram", pages.instagram);
  configure(facebookButton, "facebook", pages.facebook);
  followCard->SetActive(hasAnyPage);
}

}  // namespace pondero
