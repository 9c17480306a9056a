#pragma once

#include "engine/ui/rect.h"
#include "game/extras/flights/reward_kind.h"

namespace pondero {

// Marks a counter as a place where icons of one kind land:
//   RewardFlightTarget: {kind: Bulb, landing: icon}
class RewardFlightTarget final : public Component {
 public:
  FIELDS(Component, _kind, _landing, _liftArea)

  // Marks a UI object from code. Logs, and gives nothing, if the host is none.
  static Ref<RewardFlightTarget> Attach(const Ref<Object>& host, RewardKind kind,
                                        const Ref<Object>& landing = {},
                                        const Ref<Object>& liftArea = {});
  // In the order in which they were enabled.
  static const List<Ref<RewardFlightTarget>>& EnabledTargets();
  static bool IsCandidate(const Ref<RewardFlightTarget>& candidate, RewardKind wanted);

  RewardKind Kind() const { return _kind; }
  // What the icons fly to, and shrink to fit.
  Ref<Object> Landing() const { return _landing ? Ref<Object>(_landing) : GetObject(); }
  // What is raised above a popup that covers the counter.
  Ref<Object> LiftArea() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RewardKind _kind = RewardKind::Bulb;
  OptionalRef<Object> _landing, _liftArea;
};

struct RewardFlightCandidate {
  bool InsideActivePopup = false;
  bool Covered = false;
  int SortingOrder = 0;
};

// Which of several counters of one kind gets the icons.
namespace RewardFlightTargetChoice {
int Rank(const RewardFlightCandidate& candidate);
// The best ranked, then the topmost, then the last; -1 if there is none.
int Choose(const List<RewardFlightCandidate>& candidates);
}  // namespace RewardFlightTargetChoice

}  // namespace pondero
