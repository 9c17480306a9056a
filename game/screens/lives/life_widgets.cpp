/*
 * Draws the life count button and the countdown label from the two life managers. Both widgets
 * subscribe once in OnCreate and redraw from the managers' current state, so no life data is
 * stored here. The timer view also registers its need for a running timer while it is enabled.
 */
#include "game/screens/lives/life_widgets.h"

#include "game/core/localization/font_localizer.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/screens/lives/out_of_lives_popup.h"

namespace pondero {
namespace {

LifeManager& Lives() { return GameServices::Get<LifeManager>(); }
EternalLifeManager& EternalLife() { return GameServices::Get<EternalLifeManager>(); }

void OnLivesChanged(const Owner& owner, const std::function<void()>& listener) {
  owner.On(Lives().OnLifeCountChanged, listener);
  owner.On(EternalLife().OnStarted, listener);
  owner.On(EternalLife().OnEnded, listener);
}

}  // namespace

REGISTER_COMPONENT(LifeButton);
REGISTER_COMPONENT(LifeTimerView);

void LifeButton::OnCreate() {
  ButtonBase::OnCreate();
  OnLivesChanged(*this, [this] { Render(); });
}

void LifeButton::Render() {
  const bool isEternal = EternalLife().IsActive();
  lifeCountText->SetText(std::to_string(Lives().LifeCount()));
  // During eternal life the number gives way to the icon, though its text is kept up to date.
  lifeCountText->SetActive(!isEternal);
  if (eternalLifeIcon) eternalLifeIcon->SetActive(isEternal);
  if (plusSign) plusSign->SetActive(!OutOfLivesPopup::IsLifeNeedMet());
}

void LifeButton::OnClick() {
  ButtonBase::OnClick();
  // The popup opens only when no other popup is active and lives are really missing.
  if (!OutOfLivesPopup::IsLifeNeedMet() && !UIManager::ActivePopup())
    OutOfLivesPopup::ShowAsync({}, LifeButtonSource);
}

std::string LifeTimerView::FormatCountdown(TimeSpan time) {
  // Taking one tick off before dividing and adding one second after rounds up: 1.2 seconds gives
  // 2, and exactly 2 seconds stays 2. Zero or negative time gives 0, so the display reaches 00:00
  // only when the time is over.
  const int64_t seconds =
      time.Ticks() <= 0 ? 0 : (time.Ticks() - 1) / TimeSpan::kTicksPerSecond + 1;
  if (seconds < 3600) return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
  // 7503 seconds become 2:05:03; the hours are not padded.
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void LifeTimerView::OnCreate() {
  OnLivesChanged(*this, [this] { Render(); });
  On(Localization::OnLanguageChanged(), [this] { Render(); });
  On(Lives().OnCooldownChanged, [this] { Render(); });
  On(EternalLife().OnRemainingTimeChanged, [this] { Render(); });
}

void LifeTimerView::OnEnable() {
  // Each increase here is matched by the decrease in OnDisable, so the two must stay paired.
  Lives().IncreaseTimerNeed();
  Render();
}

void LifeTimerView::OnDisable() { Lives().DecreaseTimerNeed(); }

void LifeTimerView::Render() {
  // Events still arrive while the view is disabled; OnEnable draws again, so nothing is lost by
  // skipping them.
  if (!IsActiveAndEnabled()) return;
  // Eternal life shows the timer whatever the two flags say.
  timerText->SetActive(EternalLife().IsActive() ||
                       (Lives().IsLifeFull() ? showWhenFull : showWhenCooldown));
  if (timerText->IsActiveSelf()) ShowTranslation(timerText, Text());
}

std::string LifeTimerView::Text() const {
  if (EternalLife().IsActive()) return FormatCountdown(EternalLife().RemainingTime());
  const bool isFull = Lives().IsLifeFull();
  const std::string countdown = FormatCountdown(Lives().LifeRegenRemainingTime());
  if (!useLocalizedStrings) return isFull ? "max" : countdown;
  // Both strings receive the countdown as their argument, the one for full lives too.
  return (isFull ? fullLivesLocalizedString : cooldownTimerLocalizedString).Get(countdown);
}

}  // namespace pondero
