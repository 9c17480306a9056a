/*
 * Fills in the stored settings that mark tutorials, hints and popups as seen. Each part first
 * looks for its own key and writes only where that is absent, so a second run changes nothing
 * already stored under these keys.
 */
#include "tools/play/veteran.h"

#include "engine/base/date_time.h"
#include "engine/storage/settings.h"
#include "game/core/services/game_services.h"
#include "game/desktop/help/pc_first_use.h"
#include "game/economy/offers/iap_offers_manager.h"
#include "game/extras/tutorials/booster_tutorials.h"
#include "game/extras/tutorials/tutorial_progress.h"
#include "game/libs/prelude.h"

namespace pondero::play {
namespace {

// What the script has set itself stays.
void SetUnlessSet(std::string_view key, int value) {
  // Presence decides, not value: a key stored as 0 stays 0.
  if (!Settings::Has(key)) Settings::SetInt(key, value);
}

// The first-purchase offer comes back every day, so it is put off for good.
void PutOffTheOffer() {
  // The one key holds the records of offers together, so if it exists at all, they are left whole,
  // even without one for this offer.
  if (Settings::Has(PlayerPrefsOfferStorage::PLAYER_PREFS_KEY)) return;
  constexpr OfferKind kKind = OfferKind::FirstPurchaseOffer1;
  const OfferData seen{.IsShown = true, .NextShowTime = DateTime::kMaxTicks};
  Settings::SetString(PlayerPrefsOfferStorage::PLAYER_PREFS_KEY,
                      ToJsonText(OfferRecords{{EnumName(kKind), seen}}));
  IAPOffersManager::Store(kKind, [&](OfferData& data) { data = seen; });
}

}  // namespace

void MarkEverythingAsSeen() {
  // Any stored progress, however partial, keeps the tutorials from being marked here.
  if (!Settings::Has(TutorialProgress::PrefsKey))
    GameServices::Get<TutorialProgress>().ApplyCloudRestore(BoosterTutorials::Ids());
  PutOffTheOffer();
  for (const auto key : {PcFirstUse::MouseIntro, PcFirstUse::MouseNeeded, PcFirstUse::Phone})
    SetUnlessSet(key, 1);
  SetUnlessSet("com.tarvo.isRateSent", 1);
  SetUnlessSet("tarvo.pondero.levelGift", 2);
  SetUnlessSet("tarvo.pondero.failSystemInfoPopupShown", 1);
}

}  // namespace pondero::play
