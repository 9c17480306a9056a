#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Tessa's kick skims the grass under the goal, which stands up on the wall. Put together in the
// ball's way, the trampoline bounces it up into the net; the ramp only sends it astray.
class Level106Stage3 : public Stage {
  static constexpr auto kDeflects = "CustomTag1", kIntoGoal = "CustomTag2", kMat = "CustomTag5";
  // Where the grass meets the hedge: the highest that a thing can lie.
  static constexpr float kGroundBack = -1.8f;

  Ref<Character> _tessaAnim;
  Ref<Toucher> _tessaToucher;
  Ref<TriggerEmitter> _ball, _placement;
  Ref<Object> _target1, _target2, _target3, _trampoline;
  Sound kickBallSFX, popSFX, boingSFX, goalSFX, celebrateSFX;
  FIELDS(Stage, _tessaAnim, _tessaToucher, _ball, _placement, _target1, _target2, _target3,
         _trampoline, kickBallSFX, popSFX, boingSFX, goalSFX, celebrateSFX, _ballToucher)

  Tween _ballTween;
  // Only a kicked ball bounces: a ramp dropped on it where it lies leaves it lying.
  bool _kicked = false;
  // The ball goes only where Tessa kicks it.
  Ref<Toucher> _ballToucher;

  void Prepare() override {}

  void Setup() override {
    On(_tessaToucher->onClick, [this] { Kick(); });
    On(_ball->onTriggerEnter2D, [this](Ref<Collider> other) { OnBall(other); });
    On(_placement->onTriggerEnter2D, [this](Ref<Collider> other) { OnPlacement(other); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>(Inactive::Include)) {
      if (!dragger->autoResetPositionOnRelease) GoBackWhenLetGoOnTessa(dragger);
      RefuseWhenDroppedInVain(*this, dragger);
      // The ramp stays where it is put down, on the grass.
      if (!dragger->autoResetPositionOnRelease) DropToGroundWhenLetGo(*this, dragger, kGroundBack);
    }
    On(_ballToucher->onClick, [this] {
      if (!IsTweening(_ball)) Refuse(_ball);
    });
  }

  // What stays where it is put cannot lie on Tessa, over her legs: let go on her, it slides back
  // to where it was, as the thing that it is, rather than hide her.
  void GoBackWhenLetGoOnTessa(const Ref<Dragger>& dragger) {
    On(dragger->onDragEnded, [this, dragger] {
      WaitAndDoEndOfFrame([this, dragger] {
        if (!IsPlaying() || !dragger->IsActive() || dragger->IsDragging()) return;
        const auto thing = dragger->Get<Sprite>();
        if (thing && thing->Bounds().Overlaps(_tessaAnim->Bounds())) dragger->ResetPosition();
      });
    });
  }

  // The kick decides the stage: what lies in the ball's way as it goes is what it meets.
  void Kick() {
    DisableInputs();
    _tessaAnim->PlayAnimation("TessaShoot");
    Play(kickBallSFX);
    WaitAndDo(0.25f, [this] {
      if (!IsPlaying()) return;
      _kicked = true;
      _ballTween = MoveBall(_target1, [this] { Mistake(1, 0); });
    });
  }

  Tween MoveBall(const Ref<Object>& target, std::function<void()> then) {
    return LocalMove(_ball, target->LocalPosition(), 0.5f).OnComplete(std::move(then));
  }

  // A bounce stops every move of the ball, so that no earlier flight arrives off target and reports
  // a miss over the goal.
  void OnBall(const Ref<Collider>& other) {
    if (!_kicked) return;
    if (other->HasTag(kDeflects)) {
      Play(boingSFX);
      KillTweens(_ball);
      _ballTween = MoveBall(_target2, [this] { Mistake(1, 0); });
    } else if (other->HasTag(kIntoGoal)) {
      Play(boingSFX);
      KillTweens(_ball);
      _ballTween = MoveBall(_target3, [this] {
        Play(goalSFX);
        Play(celebrateSFX);
        _tessaAnim->PlayAnimation("TessaHappy");
      });
      Complete(2.0f);
    }
  }

  void OnPlacement(const Ref<Collider>& other) {
    if (!other->HasTag(kMat)) return;
    Play(popSFX);
    ReplaceWith(other->GetObject(), _trampoline);
    _placement->GetObject()->Hide();
  }
};

REGISTER_COMPONENT(Level106Stage3);

}  // namespace pondero
