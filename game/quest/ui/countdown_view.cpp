/*
 * Runs a countdown label on the quest's clock and fills labels with required localized texts.
 * Setting a target draws at once; Update then redraws each second until the target is reached and
 * Expired is raised. The text helpers log what they cannot resolve and leave the label empty
 * rather than throw, except for a missing label.
 */
#include "game/quest/ui/countdown_view.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/quest/flow/quest_runtime.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestCountdownView);

void ZibboQuestCountdownView::SetTargetUtc(std::optional<DateTime> targetUtc) {
  _targetUtc = targetUtc ? std::optional(targetUtc->WithKind(DateTimeKind::Utc)) : std::nullopt;
  // Each call rearms the event, even with the same target; one already past raises Expired from
  // within this call.
  _expiredEventRaised = false;
  RefreshNow();
}

void ZibboQuestCountdownView::RefreshNow() {
  if (!_targetUtc) return Clear();
  const DateTime now = ZibboQuestEventRuntime::TimeProvider()->UtcNow();
  timerText->SetText(ZibboQuestCountdownFormatter::Format(now, _targetUtc));
  SetVisible(true);
  // The pace follows unscaled engine time while the time left comes from the quest's clock, so
  // Expired can come up to about a second after the target.
  _nextRefreshAt = Time::Unscaled() + RefreshIntervalSeconds;
  // Compared as times, not by the text: with 0.4 s left the label already reads 00:00:00, yet it
  // keeps ticking and the next refresh raises Expired.
  _ticking = *_targetUtc > now;
  // The event goes last, with the flag already set, because a handler may set a new target and so
  // reenter this method.
  if (*_targetUtc <= now && !std::exchange(_expiredEventRaised, true)) Expired();
}

void ZibboQuestCountdownView::Clear() {
  _targetUtc.reset();
  _expiredEventRaised = false;
  _ticking = false;
  if (timerText) timerText->SetText("");
  SetVisible(false);
}

void ZibboQuestCountdownView::SetVisible(bool isVisible) {
  if (visibilityRoot) visibilityRoot->SetActive(isVisible);
}

void ZibboQuestCountdownView::Update() {
  if (!_ticking) return;
  if (!_targetUtc) {
    _ticking = false;
    return;
  }
  if (Time::Unscaled() >= _nextRefreshAt) RefreshNow();
}

namespace ZibboQuestTextLocalizer {

// Returns an empty string for an unassigned text, a failed lookup or an empty result, logging
// each; the owner's name only serves the log.
std::string ResolveRequired(const LocalizedString& localizedString, std::string ownerName,
                            const std::vector<std::string>& args) {
  const std::string owner = IsBlank(ownerName) ? "UnknownText" : ownerName;
  if (localizedString.IsEmpty()) {
    Log::Error("ZibboQuestTextLocalizer requires an assigned LocalizedString for {}.", owner);
    return "";
  }
  std::string text;
  try {
    text = Localization::Format(localizedString.key, args, localizedString.localeOverride);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to resolve {1} for {2}: {3}", "ZibboQuestTextLocalizer",
               "LocalizedString", owner, error.what());
    return "";
  }
  if (text.empty()) Log::Error("ZibboQuestTextLocalizer resolved empty text for {}.", owner);
  return text;
}

void ApplyRequired(const Ref<Label>& target, const LocalizedString& localizedString,
                   const std::vector<std::string>& args) {
  if (!target) throw ArgumentError("target");
  // Resolved here only as a check: the text itself is discarded, and the localizer below resolves
  // it again from the key and arguments.
  const std::string text = ResolveRequired(localizedString, target->Name(), args);
  if (text.empty()) return target->SetText("");
  // Through the font localizer, which picks the language's font and direction and follows a change.
  LocalizeWith(target->GetObject(), localizedString, args);
}

std::string Number(int64_t value) {
  return LocalizationHelper::CurrentCulture().FormatNumber(value);
}

}  // namespace ZibboQuestTextLocalizer
}  // namespace pondero
