#include "game/screens/popups/rate_us_popup.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/localization/font_localizer.h"
#include "game/screens/settings/outbound_links.h"
#include "game/screens/show_screen.h"
#include "platform/in_app_review.h"

namespace pondero {
namespace {

constexpr int kLeastGoodRating = 4;
// Long enough to read the thanks, short enough not to be in the way.
constexpr double kThanksSeconds = 1.5;

}  // namespace

REGISTER_COMPONENT(RateUsPopup);

Task<> RateUsPopup::TryShow(int levelNo) {
  const List<int> levels = FRCExtensions::ParseToIntList(FRCController::RateUsLevels);
  if (Settings::Has(IS_RATE_SENT_KEY) || std::ranges::count(levels, levelNo) == 0 ||
      UIManager::ActivePopup())
    return {};
  return ShowPopupAsync<RateUsPopup>();
}

// The player did not ask for a page, so there is no notice that none has been set up.
void RateUsPopup::OpenStoreURL() {
  const std::string& page = Config<LinkSettings>().storePage;
  if (!page.empty()) OpenWithSafeExit(page);
}

void RateUsPopup::OnCreate() {
  PopupBase::OnCreate();
  for (int i = 0; i < stars.Count(); ++i) On(stars[i]->onClick, [this, i] { Rate(i + 1); });
  On(submitButton->onClick, [this] { SubmitAsync(); });
}

void RateUsPopup::OnVisibilityChanged(bool isVisible) {
  if (!isVisible) return;
  submitButton->interactable = true;
  submitButton->Show();
  for (const Ref<Button>& star : stars) star->Show();
  LocalizeWith(note, "rate.note", {});
  PrepareReviewAsync();
}

void RateUsPopup::Rate(int starCount) {
  _userRate = starCount;
  for (int i = 0; i < stars.Count(); ++i)
    stars[i]->TargetImage()->image = i < starCount ? fullStarIcon : emptyStarIcon;
}

Task<> RateUsPopup::PrepareReviewAsync() {
  const std::string error = co_await Seam<platform::IInAppReview>().RequestReviewAsync();
  _isReviewReadyToLaunch = error.empty();
  if (!error.empty()) Log::Info("PrepareReviewObject has error {}", error);
}

Task<> RateUsPopup::LaunchReviewAsync() {
  if (std::exchange(_isReviewReadyToLaunch, false)) {
    const std::string error = co_await Seam<platform::IInAppReview>().LaunchReviewAsync();
    if (error.empty()) co_return;
    Log::Error("LaunchFlowOperationRoutine has error: {0}", error);
  }
  OpenStoreURL();
}

Task<> RateUsPopup::SubmitAsync() {
  submitButton->interactable = false;
  Settings::SetInt(IS_RATE_SENT_KEY, 1);
  if (_userRate >= kLeastGoodRating) co_await LaunchReviewAsync();
  if (IsAlive()) co_await ThankAsync();
  if (IsAlive()) co_await SetActivationStateAsync(false);
}

// An answer that closes the popup without a word reads as lost.
Task<> RateUsPopup::ThankAsync() {
  submitButton->Hide();
  for (const Ref<Button>& star : stars) star->Hide();
  // With no star chosen there are no stars to thank for.
  LocalizeWith(note, _userRate > 0 ? "rate.thanks" : "rate.thanks_no_stars", {});
  co_await DelayRealtime(kThanksSeconds);
}

}  // namespace pondero
