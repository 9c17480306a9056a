/*
 * Runs a race between the man's walk and the woman's escape. ManWalk advances him frame by frame
 * until he arrives, which is a mistake, or until a flag stops him. What the player drags into the
 * window or the man starts a routine: the brick opens the window and makes the woman draggable,
 * the chair at the window loses the stage, and either of them on the man speeds him up. The shared
 * flags let each outcome start once, and Escape is the routine that completes the stage.
 */
#include "levels/kit/gags.h"

namespace pondero {

// A man walks in on the woman. The brick breaks the window and she jumps out; the chair only
// bounces off the glass, and whatever hits the man makes him come five times as fast.
class Level82Stage1 : public Stage {
  static constexpr auto GIRL_IDLE_ANIM_STATE = "WomanIdle", GIRL_FlIES_ANIM_STATE = "WomanFlies";
  static constexpr auto GIRL_JUMPS_ANIM_STATE = "WomanJumps", GIRL_RUN_ANIM_STATE = "WomanRun";
  static constexpr auto GIRL_SCARED_ANIM_STATE = "WomanScared";
  static constexpr auto MAN_WALK_ANIM_STATE = "ManWalk",
                        MAN_ANGRY_WALK__ANIM_STATE = "ManAngryWalk";
  static constexpr auto MAN_ANGRY_ANIM_STATE = "ManAngry", MAN_IDLE_ANIM_STATE = "ManIdle";
  static constexpr auto MAN_SIT_ANIM_STATE = "ManSits";
  // His walk to her, at his ordinary pace.
  static constexpr float kWalkSeconds = 12;

  Ref<Object> girl, man, brick, chair, window, windowBroken, manReachPosition;
  Ref<Character> girlAnimatorController, manAnimatorController;
  Ref<Dragger> brickDragger, chairDragger, womanDragger;
  Ref<TriggerEmitter> windowTriggerEmitter, manTriggerEmitter;
  Ref<Toucher> windowBrokenToucher, womanToucher, windowToucher;
  Sound stageStartSFX, womanScreamSFX, windowBreakSFX, manSitSFX, womanJumpSFX;
  FIELDS(Stage, girl, man, brick, chair, window, windowBroken, manReachPosition,
         girlAnimatorController, manAnimatorController, brickDragger, chairDragger, womanDragger,
         windowTriggerEmitter, manTriggerEmitter, windowBrokenToucher, womanToucher, windowToucher,
         stageStartSFX, womanScreamSFX, windowBreakSFX, manSitSFX, womanJumpSFX)

  bool _isWindowBroken = false, _isMistakeTriggered = false, _isItemThrown = false;
  bool _isManStopped = false, _brickThrownMan = false;
  float _manSpeed = 1;
  RoutineHandle _manWalk;

  void Prepare() override {
    girlAnimatorController->PlayAnimation(GIRL_IDLE_ANIM_STATE);
    manAnimatorController->PlayAnimation(MAN_WALK_ANIM_STATE);
  }

  void Setup() override {
    Play(stageStartSFX);
    // The flags and the speed are set before the handlers are connected and the walk starts, since
    // both read them.
    _isWindowBroken = _isMistakeTriggered = _isItemThrown = _isManStopped = _brickThrownMan = false;
    _manSpeed = 1;
    windowBroken->Hide();
    windowBrokenToucher->GetObject()->Hide();
    womanDragger->Deactivate();
    On(windowTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> col) { OnWindowTriggered(col); });
    On(manTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> col) { OnManTriggered(col); });
    On(windowBrokenToucher->onClick, [this] { OnWindowBrokenClicked(); });
    // Until the glass is gone she will not try it, and fists do nothing to it.
    On(womanToucher->onClick, [this] {
      // Her dragger doubles as the sign that the way is open: BreakWindow turns it on, and from
      // then on a tap on her is no longer refused.
      if (!womanDragger->IsActive()) Refuse(girl);
    });
    On(windowToucher->onClick, [this] {
      if (!_isWindowBroken) Refuse(window);
    });
    _manWalk = StartRoutine(ManWalk());
  }

  static bool Is(const Ref<Collider>& col, const Ref<Dragger>& dragger) {
    // A null collider matches nothing.
    return col && col->GetObject() == dragger->GetObject();
  }

  // A linear walk whose pace can change on the way: what hits him speeds up the rest of it.
  Routine ManWalk() {
    // Both ends are read once, and each position is worked out from the fraction done, so a change
    // of pace never makes him jump.
    const Vec3 start = man->LocalPosition(), end = manReachPosition->Position();
    float done = 0;
    while (!_isMistakeTriggered && !_isManStopped) {
      // At speed 1 the walk takes 12 seconds, at speed 5 it would take 2.4. Hit halfway, he needs
      // 0.5 * 12 / 5 = 1.2 seconds for the rest. The limit of 1 keeps a long frame from carrying
      // him past the end.
      done = std::min(1.f, done + Time::Delta() * _manSpeed / kWalkSeconds);
      man->SetLocalPosition(start + (end - start) * done);
      if (done >= 1) {
        OnManArrived();
        co_return;
      }
      // Gives the frame back; the flags are tested again on the next one, so the walk stops within
      // a frame of either being set.
      co_await NextFrame();
    }
  }

  void OnManArrived() {
    // From here on the man's trigger ignores whatever still reaches him, and the woman's arrival
    // at the window no longer starts an escape.
    _isMistakeTriggered = true;
    Play(womanScreamSFX);
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    girlAnimatorController->PlayAnimation(GIRL_SCARED_ANIM_STATE);
    brickDragger->Deactivate();
    chairDragger->Deactivate();
    womanDragger->Deactivate();
    // The first argument sets the arrival after a brick hit apart from every other, the one after
    // a chair hit included.
    Mistake(_brickThrownMan ? 1 : 0, 1);
  }

  void OnWindowTriggered(Ref<Collider> col) {
    if (Is(col, womanDragger) && _isWindowBroken) {
      // Her own run to the sill brings her in again: she goes once.
      if (_isManStopped || _isMistakeTriggered) return;
      womanDragger->Deactivate();
      StartRoutine(Escape());
    }
    // The window takes one throw, and whichever item comes first decides what happens.
    if (_isWindowBroken) return;
    if (Is(col, brickDragger)) {
      _isWindowBroken = true;
      StartRoutine(BreakWindow());
    } else if (Is(col, chairDragger)) {
      // The glass holds against the chair, but the flag is set all the same, to shut out a second
      // throw.
      _isWindowBroken = true;
      StartRoutine(ChairBounce());
    }
  }

  void OnManTriggered(Ref<Collider> col) {
    // Only the first item to hit him counts. A throw at the window does not set _isItemThrown, so
    // it does not use up this hit.
    if (_isMistakeTriggered || _isItemThrown) return;
    if (Is(col, brickDragger)) {
      _isItemThrown = true;
      StartRoutine(BrickHitsMan());
    } else if (Is(col, chairDragger)) {
      _isItemThrown = true;
      StartRoutine(ChairHitsMan());
    }
  }

  void OnWindowBrokenClicked() {
    windowBrokenToucher->GetObject()->Hide();
    StartRoutine(Escape());
  }

  Routine BreakWindow() {
    // Inputs stay blocked until the glass is gone and the woman can be dragged; the same token has
    // to be handed back at the end to lift the block. The man walks on meanwhile, so these 0.8
    // seconds count against the player.
    const Guid block = DisableInputs();
    co_await Delay(0.3f);
    Play(windowBreakSFX);
    window->Hide();
    windowBroken->Show();
    brickDragger->ResetPosition(true, true);
    co_await Delay(0.5f);
    womanDragger->Activate();
    EnableInputs(block);
  }

  Routine Escape() {
    DisableInputs();
    // Set before the first wait: otherwise the man could arrive during the second before Complete
    // and turn the escape into a mistake.
    _isManStopped = true;
    manAnimatorController->PlayAnimation(MAN_ANGRY_ANIM_STATE);
    girlAnimatorController->PlayAnimation(GIRL_RUN_ANIM_STATE);
    LocalMove(girl, Vec3(-0.7f, -0.2f, 0), 0.5f);
    co_await Delay(0.5f);
    girlAnimatorController->PlayAnimation(GIRL_JUMPS_ANIM_STATE);
    Play(womanJumpSFX);
    co_await Delay(0.5f);
    // Up onto the sill and out: she grows smaller as she goes.
    Move(girl, Vec3(0, 0.4f, 0), 1);
    // Shrinks over the same second that Complete is given.
    ScaleTo(girl, 0.75f, 1);
    Complete(1);
  }

  Routine ChairBounce() {
    DisableInputs();
    chairDragger->Deactivate();
    // Ends the walk, so that his arrival cannot add a second mistake to the one below.
    _isManStopped = true;
    // The angles vary from throw to throw, but a stays below b and c below d, whatever is drawn.
    const float a = Random::Range(30.f, 60.f), b = Random::Range(70.f, 110.f);
    const float c = Random::Range(50.f, 90.f), d = Random::Range(150.f, 200.f);
    Sequence()
        .Append(LocalMove(chair, Vec3(-0.65f, 0.25f, 0), 0.6f))
        .Join(LocalRotate(chair, Vec3(0, 0, a), 0.3f))
        .Append(LocalRotate(chair, Vec3(0, 0, b), 0.2f).SetEase(Ease::InOutSine))
        .Append(LocalRotate(chair, Vec3(0, 0, c), 0.1f).SetEase(Ease::OutBounce))
        .Append(PunchScale(window, Vec3(-0.15f, -0.15f, 0), 0.4f, 8, 0.5f))
        .Append(Jump(chair, Vec3(-1.75f, 0.08f, 0), 1, 1, 0.6f).SetEase(Ease::OutSine))
        .Join(LocalRotate(chair, Vec3(0, 0, d), 0.4f))
        .Append(Jump(chair, Vec3(-1, -0.8f, 0), 1, 1, 0.5f).SetEase(Ease::OutSine));
    // The routine does not wait for the whole bounce. Its 0.8 seconds end with the second turn,
    // after 0.6 + 0.2, and the 1.5 given to Mistake reach 2.3, just short of the bounce's full
    // 2.4.
    co_await Delay(0.8f);
    girlAnimatorController->PlayAnimation(GIRL_FlIES_ANIM_STATE);
    Mistake(0, 1.5f);
  }

  Routine BrickHitsMan() {
    const Guid block = DisableInputs();
    // The brick goes home but can no longer be picked up, so a window still whole by now cannot be
    // broken any more.
    brickDragger->Deactivate();
    brickDragger->ResetPosition(true, true);
    _brickThrownMan = true;
    co_await Delay(0.3f);
    manAnimatorController->PlayAnimation(MAN_ANGRY_WALK__ANIM_STATE);
    // ManWalk reads the speed every frame, so the new pace holds from the next step on, with the
    // distance already covered kept.
    _manSpeed = 5;
    EnableInputs(block);
  }

  Routine ChairHitsMan() {
    const Guid block = DisableInputs();
    chairDragger->Deactivate();
    windowTriggerEmitter->GetObject()->Hide();
    co_await Delay(0.3f);
    Play(manSitSFX);
    manAnimatorController->PlayAnimation(MAN_SIT_ANIM_STATE);
    // As a child of the man the chair travels with him, and the move below is measured from him:
    // it settles 0.4 below his origin while he walks on.
    chair->SetParent(man);
    LocalMove(chair, Vec3(0, -0.4f, 0), 0.5f);
    _manSpeed = 5;
    EnableInputs(block);
  }
};

REGISTER_COMPONENT(Level82Stage1);

}  // namespace pondero
