/*
 * Sends events to the attribution SDK and remembers the unique ones in Settings, so that they are
 * not repeated in later runs. A completed level is looked up among the milestones given to Init();
 * if it is one, its event goes through SendEvent() as unique. The mark is written only after the
 * SDK accepted the event, and the check on the previous milestone reads those same marks.
 */
#include "game/sdk/attribution/adjust_event_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "platform/attribution_sdk.h"

namespace pondero {
namespace {

struct State {
  // Empty until Init(), which is how IsInitialized() tells an empty milestone list from none.
  std::optional<AdjustEventController::LevelEvents> levelEvents;
  std::function<bool()> shouldCheckPriorEvent;
};

bool SendEventInternal(const std::string& token, const std::vector<PartnerParam>& partnerParams) {
  platform::AttributionEvent event{token};
  for (const auto& [key, value] : partnerParams) event.partnerParameters.emplace_back(key, value);
  try {
    Seam<platform::IAttributionSdk>().TrackEvent(event);
    Log::Info("Adjust event sent : {}", token);
    return true;
  } catch (const std::exception& error) {
    Log::Error("Error occurred! : {} : {}", token, error.what());
    return false;
  }
}

}  // namespace

void AdjustEventController::Init(LevelEvents levelEvents,
                                 std::function<bool()> shouldCheckPriorEventGetter) {
  // Replaces milestones and getter together, so a second call drops the first set entirely.
  Global<State>() = {std::move(levelEvents), std::move(shouldCheckPriorEventGetter)};
}

bool AdjustEventController::IsInitialized() { return Global<State>().levelEvents.has_value(); }

void AdjustEventController::SendUniqueLevelCompleteEvent(int levelNo) {
  const auto& [events, shouldCheckPriorEvent] = Global<State>();
  if (!events) return Log::Error("AdjustEventController --> must be initialized!");
  const auto milestone = std::ranges::find(*events, levelNo, &LevelEvents::value_type::first);
  if (milestone == events->end()) return;

  // With milestones at levels 5, 10 and 20, level 10 needs the mark of level 5, while level 5
  // needs none. The order of the list decides this, not the level numbers.
  const bool isPriorSent =
      milestone == events->begin() || IsEventSentBefore(std::prev(milestone)->second.EventToken);
  // Without a getter, or while it answers false, a missing earlier milestone does not hold this
  // one back.
  if (shouldCheckPriorEvent && shouldCheckPriorEvent() && !isPriorSent) {
    return Log::Error("Prior event check could not pass!");
  }
  SendEvent(milestone->second.EventToken, true);
}

void AdjustEventController::SendEvent(const std::string& eventToken, bool isUniqueEvent,
                                      const std::string& keyPostfix,
                                      const std::vector<PartnerParam>& partnerParams) {
  if (eventToken.empty()) return;
  if (isUniqueEvent && IsEventSentBefore(eventToken, keyPostfix)) {
    return Log::Info("Adjust event already sent before : {}", eventToken);
  }
  // A failed send leaves no mark, so a later call can try again. Events that are not unique never
  // leave one.
  if (!SendEventInternal(eventToken, partnerParams) || !isUniqueEvent) return;
  Settings::SetInt(ConvertToEventKey(eventToken, keyPostfix), 1);
  Settings::Flush();
}

bool AdjustEventController::IsEventSentBefore(const std::string& eventToken,
                                              const std::string& keyPostfix) {
  return Settings::Has(ConvertToEventKey(eventToken, keyPostfix));
}

// Token and postfix are joined without a separator. Milestones use an empty postfix both when
// sending and when checking, so the two keys match.
std::string AdjustEventController::ConvertToEventKey(const std::string& eventToken,
                                                     const std::string& keyPostfix) {
  return EVENT_CHECK_PREFIX + eventToken + keyPostfix;
}

}  // namespace pondero
