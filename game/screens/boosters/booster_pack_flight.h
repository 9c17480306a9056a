#pragma once

#include "game/config/records/booster_type.h"
#include "game/core/ui/popup_base.h"
#include "game/extras/flights/reward_kind.h"

// A bought pack flies out of its picture: one icon to the control that uses it at once, and the
// others to the counter.
namespace pondero::BoosterPackFlight {

inline constexpr float LandingWaitCapSeconds = 1.5f;

struct Flights {
  RewardKind Kind = RewardKind::Hint;
  Task<> UseLanding;
  bool InTheAir = false;
};

// The control's booster icon while that is showing, or else the control.
Ref<Object> UseTarget(const Ref<Object>& boosterIcon, const Ref<Object>& control);
// Logs what the function throws, and gives nothing then.
Ref<Object> ReadUseTarget(const std::function<Ref<Object>()>& useTarget);

Flights Fly(BoosterType booster, int packSize, const Ref<Image>& picture,
            const Ref<Object>& useTarget);
// A host that has gone meanwhile is not run again.
Task<> HideThenRerunAfterLandingAsync(Flights pack, AsyncFn<> hideOffer, Ref<PopupBase> host,
                                      AsyncFn<> rerunHost);
Task<> WaitWithTheHostBlockedAsync(Task<> landing, Ref<PopupBase> host);

}  // namespace pondero::BoosterPackFlight
