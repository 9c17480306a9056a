/*
 * Holds several notices together with the conditions under which they open. A notice with text to
 * fill is fetched from the UI manager, filled and then activated; the others go through
 * ShowPopupAsync. What must outlast a run is kept in the settings or the migration store, while
 * the Told and Telling flags hold for the current run only. WatchSettings and WatchPurchases have
 * to be called before their events can open anything.
 */
#include "game/screens/popups/notices.h"

#include "engine/async/wait.h"
#include "engine/base/paths.h"
#include "engine/storage/settings.h"
#include "engine/text/markup.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/migration/economy_migration_store.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/level/level_manager.h"
#include "game/screens/show_screen.h"

namespace pondero {

REGISTER_COMPONENT(EconomyUpdateNoticePopup);
REGISTER_COMPONENT(FailSystemInfoPopup);
REGISTER_COMPONENT(UnlockWarningPopup);
REGISTER_COMPONENT(SaveFailedPopup);
REGISTER_COMPONENT(CloudSaveUnusablePopup);
REGISTER_COMPONENT(AdsRemovedPopup);

Task<bool> EconomyUpdateNoticePopup::TryShow() {
  PlayerPrefsEconomyMigrationStore store;
  const int bonus = store.ReadPendingUpdateNotice();
  // The stored bonus doubles as the pending mark: 0 means that no notice is owed.
  if (bonus < 1) co_return false;
  // The stored bonus is left untouched here, so a later call can still show the notice.
  if (const Ref<PopupBase> active = UIManager::ActivePopup()) {
    Log::Info("[EconomyMigration] Update notice deferred; {} owns the screen.",
              active->Type().name);
    co_return false;
  }

  const auto popup = co_await UIManager::GetUIAsync<EconomyUpdateNoticePopup>();
  popup->Init(bonus);
  co_await popup->SetActivationStateAsync(true);
  // Cleared only after the popup has been shown, so a run that ends earlier leaves the notice
  // pending.
  store.WritePendingUpdateNotice(0);
  store.Persist();
  FirebaseEventManager::SendEvent("c_economy_update_popup", {{"bonus", bonus}});
  co_await popup->WaitUntilDismissedAsync();
  co_return true;
}

void EconomyUpdateNoticePopup::OnCreate() {
  PopupBase::OnCreate();
  On(continueButton->onClick, [this] { ContinueAsync(); });
}

void EconomyUpdateNoticePopup::Init(int bonusAmount) {
  // Each showing gets a fresh completion; one already completed by an earlier showing would end
  // the wait at once.
  _completion.emplace();
  continueButton->interactable = true;
  ApplyBonusAmount(bonusAmount);
}

void EconomyUpdateNoticePopup::ApplyBonusAmount(int bonusAmount) {
  const std::string amount = LocalizationHelper::CurrentCulture().FormatNumber(bonusAmount);
  amountText->SetText(amount);
  if (bonusLocalizedText.IsEmpty())
    Log::Error("EconomyUpdateNoticePopup needs a localized bonus line to fill.");
  ShowTranslation(bonusText, bonusLocalizedText.Get(amount));
}

Task<> EconomyUpdateNoticePopup::ContinueAsync() {
  // Blocks a second press while the hide plays out; Init enables the button again for the next
  // showing.
  continueButton->interactable = false;
  co_await SetActivationStateAsync(false);
  // Completed after the hide, so whoever awaits the dismissal resumes with the popup gone.
  if (_completion) _completion->TrySetResult();
}

namespace {

// A save may fail at the start, before there are screens to tell of it: while the game's scene
// is still loading out of sight, its screens cannot be made.
Task<> TellOfFailedSaveAsync() {
  while (!UIManager::HasInstance() || !UIManager::Instance()->IsActiveAndEnabled())
    co_await NextFrame();
  const Ref<SaveFailedPopup> popup = co_await UIManager::GetUIAsync<SaveFailedPopup>();
  // A path may contain characters that the label would read as markup, so they are escaped.
  ShowTranslation(popup->folderText, EscapeMarkup(DataRoot().string()));
  co_await popup->SetActivationStateAsync(true);
}

}  // namespace

void SaveFailedPopup::WatchSettings() {
  // A type of its own gives this flag its own slot in Global.
  struct Told {
    bool once = false;
  };
  Settings::SaveFailed().Subscribe([](const std::string&) {
    // The flag is set before the task starts, so further failures during its wait for the screens
    // do not open the popup again.
    if (!std::exchange(Global<Told>().once, true)) TellOfFailedSaveAsync();
  });
}

void SaveFailedPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

void AdsRemovedPopup::WatchPurchases() {
  MyIAPManager::AdsBought().Subscribe([] { ShowPopupAsync<AdsRemovedPopup>(); });
}

void AdsRemovedPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

void CloudSaveUnusablePopup::Owe() {
  Settings::SetInt(OwedKey, 1);
  // Flushed at once, so that the debt survives a kill before the popup can be shown.
  Settings::Flush();
  TellIfOwedAsync();
}

Task<> CloudSaveUnusablePopup::TellIfOwedAsync() {
  struct Telling {
    bool now = false;
  };
  // Owe and the call at the start may overlap, and the flag lets only one of them wait and show.
  // The key is read first, so a call with nothing owed leaves the flag alone.
  if (Settings::GetInt(OwedKey) != 1 || std::exchange(Global<Telling>().now, true)) co_return;
  // Shown on its own, not beneath the sign-in card that is still up when the merge ends.
  while (!UIManager::HasInstance() || UIManager::ActivePopup()) co_await NextFrame();
  co_await ShowPopupAsync<CloudSaveUnusablePopup>();
  // Dropped only after the showing; a kill during the wait leaves the stored 1 for the next start.
  Settings::SetInt(OwedKey, 0);
  Global<Telling>().now = false;
}

void CloudSaveUnusablePopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

Task<> FailSystemInfoPopup::TryShow() {
  // A start level of 0 or 1 rules the popup out. From 2 on, it still needs the fail system active
  // in the current level and no earlier showing on record.
  if (FRCController::FailSystemStartLevel.Value() < 2 ||
      !LevelManager::IsFailSystemActiveForCurrentLevel() ||
      Settings::Has(FAIL_SYSTEM_INFO_POPUP_SHOWN_KEY))
    co_return;
  co_await ShowPopupAsync<FailSystemInfoPopup>();
  Settings::SetInt(FAIL_SYSTEM_INFO_POPUP_SHOWN_KEY, 1);
}

void FailSystemInfoPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
}

Task<> UnlockWarningPopup::InitializeAndShowAsync(int unlockLevelNo) {
  const auto popup = co_await UIManager::GetUIAsync<UnlockWarningPopup>();
  Localize(popup->descriptionText, popup->descriptionLocalizedString, unlockLevelNo);
  co_await popup->SetActivationStateAsync(true);
}

Task<> UnlockWarningPopup::InitializeAndShowAsync(std::string popupDescription,
                                                  std::function<void()> onHide) {
  const auto popup = co_await UIManager::GetUIAsync<UnlockWarningPopup>();
  ShowTranslation(popup->descriptionText, std::move(popupDescription));
  co_await popup->SetActivationStateAsync(true);
  // Stored only if the popup is still visible: an action stored after it was hidden would wait and
  // run at the end of some later showing.
  if (popup && popup->IsVisible()) popup->_onHide = std::move(onHide);
}

void UnlockWarningPopup::OnVisibilityChanged(bool isVisible) {
  // The member is emptied before the call, so the action runs once, and a new one set during the
  // call is not wiped.
  if (!isVisible && _onHide) std::exchange(_onHide, {})();
}

}  // namespace pondero
