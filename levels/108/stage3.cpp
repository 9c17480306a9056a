#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Three rows of covered holes between Rolf and the platform. The covers that held the explorer
// before him still bear his footprints; the others give way.
class Level108Stage3 : public Stage {
  static constexpr auto kOpensRowTwo = "CustomTag1", kOpensRowThree = "CustomTag2",
                        kLeadsOut = "CustomTag3", kTrap = "CustomTag9";

  Sound swishSFX, slideFallSFX, happyYeahSFX;
  Ref<Character> rolfAnimator;
  List<Ref<Toucher>> holeTouchers;
  Ref<Object> platformRef;
  FIELDS(Stage, swishSFX, slideFallSFX, happyYeahSFX, rolfAnimator, holeTouchers, platformRef)

  void Prepare() override {}

  // The covers Rolf can jump to from where he stands, as the scene first switches them on. Every
  // cover takes taps: one out of his reach only wags, and while he jumps a tap is let be.
  std::vector<bool> _reachable;
  bool _jumping = false;

  void Setup() override {
    for (int i = 0; i < holeTouchers.Count(); ++i) {
      const auto& hole = holeTouchers[i];
      _reachable.push_back(hole->IsActive());
      hole->Activate();
      On(hole->onClick, [this, i, hole] {
        if (_jumping) return;
        if (!_reachable[i]) {
          Refuse(hole->GetObject());
          return;
        }
        TouchHoleProcess(hole->GetObject());
      });
    }
  }

  void DisableHoleTouchers() { std::fill(_reachable.begin(), _reachable.end(), false); }

  void ActivateRow(int first) {
    for (int i = first; i < first + 3; ++i) _reachable[i] = true;
    _jumping = false;
  }

  void TouchHoleProcess(const Ref<Object>& hole) {
    DisableHoleTouchers();
    _jumping = true;
    Play(swishSFX);
    Move(rolfAnimator, hole->Child(3)->Position(), 0.35f).OnComplete([this, hole] {
      if (hole->HasTag(kTrap)) {
        MistakeProcess(hole);
      } else if (hole->HasTag(kLeadsOut)) {
        Move(rolfAnimator, platformRef->Position(), 0.55f).OnComplete([this] {
          Play(happyYeahSFX);
          rolfAnimator->PlayAnimation("RolfHappy");
          Complete(1.0f);
        });
      } else if (hole->HasTag(kOpensRowTwo)) {
        DisableHoleTouchers();
        ActivateRow(3);
      } else if (hole->HasTag(kOpensRowThree)) {
        DisableHoleTouchers();
        ActivateRow(6);
      }
    });
  }

  void MistakeProcess(const Ref<Object>& hole) {
    const auto rolf = rolfAnimator->GetObject();
    Sequence()
        .Call([hole] { ReplaceWith(hole->Child(0), hole->Child(1)); })
        .Wait(0.3f)
        .Call([this, hole, rolf] {
          Play(slideFallSFX);
          hole->Child(2)->Show();
          rolf->Get<SortingGroup>()->sortingLayer = "Stage1";
          rolfAnimator->PlayAnimation("RolfFallHole");
          rolf->SetParent(hole->Child(4));
        })
        .Append(LocalMove(rolf, Vec3{}, 0.8f))
        .Call([this] { Mistake(0, 0.4f); });
  }
};

REGISTER_COMPONENT(Level108Stage3);

}  // namespace pondero
