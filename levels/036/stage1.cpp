#include "levels/036/dinner_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The smell comes from under the spaghetti: move it to the other plate, a forkful at a time.
class Level36Stage1 : public Level36DinnerStage {
  static constexpr int kStrands = 3;

  Ref<TriggerEmitter> secondPlate, mouth;
  Ref<Toucher> plateToucher;
  Ref<Sprite> sockSmell;
  Sound sockSmellSFX, smearStickySFX;
  FIELDS(Level36DinnerStage, secondPlate, mouth, plateToucher, sockSmell, sockSmellSFX,
         smearStickySFX)

  bool _isForkFilled = false, _isAnimating = false;
  int _transferedSpaghetti = 0;

  void Prepare() override { man->PlayAnimation("ZururIdle"); }

  void Setup() override {
    OnForkIn(plate, [this] {
      if (!_isForkFilled) WorkFork([this] { PickUp(); });
    });
    OnForkIn(secondPlate, [this] {
      if (_isForkFilled) WorkFork([this] { PutDown(); });
    });
    OnForkIn(mouth, [this] {
      if (!_isForkFilled || _isAnimating) return;
      Play(forkClankSFX);
      Play(bearAngrySFX);
      ForkToMouth(mouth, Return::Afterwards);
    });
    OnSauceOverPlate([this](auto bottle, auto splash) {
      PourSauce(bottle, splash, saucePourPosition, Return::WhileRighting, [this] { Growl(); });
    });
    // A finger only squishes the heap: it takes the fork to lift it.
    StirWhenPressed(
        *this, plateToucher, smearStickySFX, [this] { return PunchScale(plate, 0.06f, 0.35f, 4); },
        [this] { return IsPlaying(); });
  }

  void WorkFork(Tween::Callback atBottom) {
    if (_isAnimating) return;
    _isAnimating = true;
    Play(forkClankSFX);
    DipFork(0.25f, std::move(atBottom)).OnComplete([this] {
      _isForkFilled = !_isForkFilled;
      _isAnimating = false;
      WorkWhereHeld();
    });
  }

  // Held on the plate that it can work next, as one taken on its way home and carried there while
  // it still dipped, it works it now, as if it came there now.
  void WorkWhereHeld() {
    if (!IsPlaying() || !forkDragger->IsDragging()) return;
    const Ref<Collider> tip = forkTip->Get<Collider>();
    if (!_isForkFilled && plate->Get<Collider>()->IsTouching(tip)) {
      WorkFork([this] { PickUp(); });
    } else if (_isForkFilled && secondPlate->Get<Collider>()->IsTouching(tip)) {
      WorkFork([this] { PutDown(); });
    }
  }

  void PickUp() {
    ReplaceWith(plate->Child(_transferedSpaghetti), pastaOnFork);
    if (_transferedSpaghetti < kStrands - 1) return;
    sockSmell->Show();
    Fade(sockSmell, 1, 1).From(0.f);
    MoveBy(sockSmell, {0.05f, 0}, 0.5f).SetLoops(kForever, LoopType::Yoyo);
    Play(sockSmellSFX);
  }

  void PutDown() {
    ReplaceWith(pastaOnFork, secondPlate->Child(_transferedSpaghetti));
    if (++_transferedSpaghetti < kStrands) return;
    Growl();
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level36Stage1);

}  // namespace pondero
