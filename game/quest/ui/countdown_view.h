#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/quest/ui/countdown_format.h"

namespace pondero {

// Counts down on the quest's clock, a refresh a second of real time, and tells once when it is
// there. Idle while it has nothing to count.
class ZibboQuestCountdownView final : public Component {
 public:
  static constexpr float RefreshIntervalSeconds = 1.0f;

  Ref<Label> timerText;
  OptionalRef<Object> visibilityRoot;
  FIELDS(Component, timerText, visibilityRoot)

  Event<> Expired;

  void SetTargetUtc(std::optional<DateTime> targetUtc);
  void RefreshNow();
  void Clear();
  void SetVisible(bool isVisible);
  bool HasTarget() const { return _targetUtc.has_value(); }

  void Update() override;

 private:
  std::optional<DateTime> _targetUtc;
  double _nextRefreshAt = 0;
  bool _expiredEventRaised = false, _ticking = false;
};

// A required text into a label, in the chosen language: a missing or empty one is logged, and the
// label is left empty.
namespace ZibboQuestTextLocalizer {
std::string ResolveRequired(const LocalizedString& localizedString, std::string ownerName,
                            const std::vector<std::string>& args);
void ApplyRequired(const Ref<Label>& target, const LocalizedString& localizedString,
                   const std::vector<std::string>& args = {});
// "10,000" in the chosen language's way.
std::string Number(int64_t value);
}  // namespace ZibboQuestTextLocalizer

}  // namespace pondero
