/*
 * Runs a chain of drags and snaps in which one step unlocks the next. Setup wires the axe, the
 * cloud and the taps, while the logs get their snap listeners at the first drag of the axe. A
 * snapped axe starts a routine that drops the log at _woodToAppearIndex or, once that index has
 * reached the end of the list, plays the losing scene. The last log to snap activates the cloud's
 * dragger, and the cloud's own snap starts the winning routine. Prepare has to come first, since
 * it records the light levels and the axe's angle that the later steps use.
 */
#include "engine/render/light.h"
#include "game/libs/tasks/coroutine_manager.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A man shivers by a cold fire pit. Each chop of the axe on the tree brings down one log; once all
// lie in the pit the storm cloud can be dragged over it, and its lightning lights the fire. One
// chop more than there are logs shakes the sleeping bear out of the tree onto the man.
class Level125Stage2 : public Stage {
 public:
  struct WoodInfo {
    Ref<pondero::Snapper> Snapper;
    Ref<pondero::Sprite> SpriteRenderer;
    RECORD_FIELDS(Snapper, SpriteRenderer)

    Vec3 InitialLocalPosition;
    bool IsSnapped = false;
  };

 private:
  static constexpr auto MAN_HAPPY_ANIM_STATE = "ManHappy";
  static constexpr auto MAN_FALLS_ANIM_STATE = "ManFalls";
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle";
  static constexpr auto MAN2_HAPPY_ANIM_STATE = "Man2Happy";
  static constexpr auto MAN2_IDLE_ANIM_STATE = "Man2Idle";
  static constexpr auto MAN2_SHOCKED_ANIM_STATE = "Man2Shocked";
  static constexpr auto BEAR_JUMPS_ANIM_STATE = "BearJumps";
  static constexpr auto BEAR_IDLE_ANIM_STATE = "BearIdle";
  static constexpr float kGlare = 5, kDimGlare = 0.5f, kFlicker = 0.03f;

  Sound shiverSFX, woodBreakSFX, bearAngrySFX, fallCrashSFX, woodPlaceSFX, lightningSFX, igniteSFX,
      happyManSFX;
  Ref<Character> _man1AnimatorController, _man2AnimatorController, _bearAnimatorController;
  Ref<Snapper> _axeSnapper, _cloudSnapper;
  Ref<Object> _axeVisualTransform, _treeVisualTransform, _woodAppearPoint;
  Ref<Object> _lightningEffect;
  Ref<Sprite> _fireSpriteRenderer;
  Ref<Light2D> _lightningLight, _globalLight, _fireLight;
  List<WoodInfo> _woodInfos;
  // Pressed before the last log is in, the cloud only wags; so do the men and the sleeping bear.
  Ref<Toucher> cloudToucher;
  List<Ref<Toucher>> bystanders;
  FIELDS(Stage, shiverSFX, woodBreakSFX, bearAngrySFX, fallCrashSFX, woodPlaceSFX, lightningSFX,
         igniteSFX, happyManSFX, _man1AnimatorController, _man2AnimatorController,
         _bearAnimatorController, _axeSnapper, _cloudSnapper, _axeVisualTransform,
         _treeVisualTransform, _woodAppearPoint, _lightningEffect, _fireSpriteRenderer,
         _lightningLight, _globalLight, _fireLight, _woodInfos, cloudToucher, bystanders)

  Vec3 _axeInitialLocalRotationVector;
  // Counts the logs brought down so far, and so is the index of the next one; it stops at the
  // length of the list. With three logs, the first three chops see 0, 1 and 2 and drop a log each,
  // and the fourth sees 3 and wakes the bear.
  int _woodToAppearIndex = 0;
  float _fireLightIntialIntensity = 0, _fireLightIntialOuterRadius = 0,
        _globalLightIntialIntensity = 0;
  bool _woodListenersAttached = false;

  void Prepare() override {
    _man1AnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _man2AnimatorController->PlayAnimation(MAN2_IDLE_ANIM_STATE);
    _axeInitialLocalRotationVector = _axeVisualTransform->LocalAngles();
    _lightningEffect->Hide();
    _fireSpriteRenderer->SetEnabled(false);
    // The fire light's values are kept before they are zeroed: the glow in CloudSnappedCoroutine
    // multiplies them by the fire's scale, and zeros kept here would leave it dark.
    _fireLightIntialIntensity = _fireLight->intensity;
    _fireLightIntialOuterRadius = _fireLight->outerRadius;
    _fireLight->intensity = 0;
    _fireLight->outerRadius = 0;
    _globalLightIntialIntensity = _globalLight->intensity;
    for (auto& wood : _woodInfos) {
      wood.SpriteRenderer->SetEnabled(false);
      wood.InitialLocalPosition = wood.Snapper->LocalPosition();
    }
  }

  void Setup() override {
    const auto axe = _axeSnapper->GetDragger();
    On(axe->onDragStarted, [this] { OnAxeDragStarted(); });
    On(axe->onPositionReset, [this] { OnAxePositionReset(); });
    On(_axeSnapper->onSnapped, [this] { OnAxeSnapped(); });
    On(_cloudSnapper->onSnapped, [this] { OnCloudSnapped(); });
    // The cloud stays locked until OnWoodSnapped finds the whole list in place. The press handler
    // below asks this same dragger whether to wag, so no second flag has to be kept in step.
    _cloudSnapper->GetDragger()->Deactivate();
    On(cloudToucher->onPress, [this] {
      if (!_cloudSnapper->GetDragger()->IsActive()) Refuse(cloudToucher->GetObject());
    });
    for (const auto& bystander : bystanders)
      On(bystander->onPress, [bystander] { Refuse(bystander->GetObject()); });
    RefuseWhenDroppedInVain(*this, axe);
    RefuseWhenDroppedInVain(*this, _cloudSnapper->GetDragger());
    for (const auto& wood : _woodInfos) RefuseWhenDroppedInVain(*this, wood.Snapper->GetDragger());
    Play(shiverSFX);
  }

  void OnAxeDragStarted() {
    // A fixed pose, not a turn added to the present one, so the swings do not add up over several
    // chops.
    _axeVisualTransform->SetLocalAngles(Vec3{0, 180, -25});
    if (_woodListenersAttached) return;
    // Without this flag each new drag of the axe would add another listener to each log, and one
    // snap would then run OnWoodSnapped several times.
    _woodListenersAttached = true;
    for (int i = 0; i < _woodInfos.Count(); ++i)
      On(_woodInfos[i].Snapper->onSnapped, [this, i] { OnWoodSnapped(i); });
  }

  void OnAxePositionReset() { _axeVisualTransform->SetLocalAngles(_axeInitialLocalRotationVector); }

  void OnWoodSnapped(int index) {
    _woodInfos[index].IsSnapped = true;
    Play(woodPlaceSFX);
    for (const auto& wood : _woodInfos)
      if (!wood.IsSnapped) return;
    _cloudSnapper->GetDragger()->Activate();
  }

  void OnAxeSnapped() { StartRoutine(AxeSnappedCoroutine()); }

  Routine AxeSnappedCoroutine() {
    // 45 degrees one way, then 60 the other: the axe ends 15 degrees past where it began, and
    // OnAxePositionReset later restores its angle.
    co_await RotateBy(_axeVisualTransform, 45, 0.4f).SetEase(Ease::OutQuad);
    co_await RotateBy(_axeVisualTransform, -60, 0.1f).SetEase(Ease::InQuad);
    co_await Shake(_treeVisualTransform, 0.25f, 0.1f,
                   {.vibrato = 50, .randomness = 90, .fadeOut = true});
    Play(woodBreakSFX);
    const auto axe = _axeSnapper->GetDragger();
    if (_woodToAppearIndex < _woodInfos.Count()) {
      const auto& wood = _woodInfos[_woodToAppearIndex];
      const Vec3 appear = _woodAppearPoint->Position();
      wood.Snapper->SetPosition(Vec3{wood.InitialLocalPosition.x, appear.y, appear.z});
      wood.SpriteRenderer->SetEnabled(true);
      wood.SpriteRenderer->color = Color::White().WithAlpha(0);
      co_await Fade(wood.SpriteRenderer, 1, 0.25f);
      co_await MoveBy(wood.Snapper, Vec3{0, -1.5f, 0}, 0.5f).SetEase(Ease::InQuad);
      // A log can be picked up only once it lies on the ground: before, it is nowhere to be seen.
      wood.Snapper->GetDragger()->Activate();
      // Moved on before the axe is activated again, so the next chop finds the next log.
      ++_woodToAppearIndex;
      axe->Activate();
      axe->ResetPosition(true, true);
      co_return;
    }
    DisableInputs();
    const auto bear = _bearAnimatorController->GetObject();
    _bearAnimatorController->PlayAnimation(BEAR_JUMPS_ANIM_STATE);
    Play(bearAngrySFX);
    // Not awaited: the jump lasts 0.75 s while the routine goes on, and the man starts to fall
    // 0.1875 s in, a quarter of the way. The bear goes idle at 0.75 s, before the man's slide ends
    // at about 1.06 s.
    Sequence()
        .Append(Jump(bear->Parent(), bear->Parent()->Position() + Vec3{1, -2.1f, 0}, 1, 1, 0.75f))
        .Join(LocalRotate(bear, Vec3{}, 0.75f))
        .SetEase(Ease::InQuad)
        .OnComplete([this] { _bearAnimatorController->PlayAnimation(BEAR_IDLE_ANIM_STATE); });
    co_await Delay(0.1875f);
    const auto man = _man1AnimatorController->GetObject();
    man->SetLocalAngles(Vec3{0, 180, 0});
    _man1AnimatorController->PlayAnimation(MAN_FALLS_ANIM_STATE);
    Play(fallCrashSFX);
    co_await Delay(0.5f);
    co_await LocalMoveBy(man, Vec3{0.5f, -1, 0}, 0.375f);
    _man2AnimatorController->PlayAnimation(MAN2_SHOCKED_ANIM_STATE);
    Mistake(0, 0.5f);
    axe->Activate();
    axe->ResetPosition(true, true);
  }

  void OnCloudSnapped() { StartRoutine(CloudSnappedCoroutine()); }

  Routine CloudSnappedCoroutine() {
    DisableInputs();
    _lightningEffect->Show();
    _lightningLight->SetEnabled(true);
    Play(lightningSFX);
    _globalLight->intensity = _globalLightIntialIntensity;
    _lightningLight->intensity = kGlare;
    // Five dips of 0.06 s each, 0.3 s in all. A round ends on the full glare, which is also where
    // the fade below begins, so the light does not jump.
    for (int i = 0; i < 5; ++i) {
      co_await Delay(kFlicker);
      _lightningLight->intensity = kDimGlare;
      co_await Delay(kFlicker);
      _lightningLight->intensity = kGlare;
    }
    co_await Delay(kFlicker);
    co_await CoroutineManager::LerpCoroutine(
        [this](float t) {
          // The two lights cross: at t = 0.5 the bolt is down to 2.5 and the global light is at
          // half its recorded level, which it regains at t = 1.
          _lightningLight->intensity = (1 - t) * kGlare;
          _globalLight->intensity = _globalLightIntialIntensity * t;
        },
        {}, {}, {}, 0.1f);
    _lightningLight->SetEnabled(false);
    _lightningEffect->Hide();

    const auto fire = _fireSpriteRenderer->GetObject()->Parent();
    _fireSpriteRenderer->SetEnabled(true);
    _fireSpriteRenderer->color = Color::White().WithAlpha(0);
    Play(igniteSFX);
    Play(happyManSFX);
    fire->SetScale(0);
    // The fire's light grows and throbs with the flames.
    const auto glow = [this, fire] {
      // The light follows the scale: 0 gives none, 1 gives the recorded values, and the overshoot
      // to 1.2 gives a fifth more.
      const float scale = fire->Scale().x;
      _fireLight->intensity = _fireLightIntialIntensity * scale;
      _fireLight->outerRadius = _fireLightIntialOuterRadius * scale;
    };
    co_await Sequence()
        .Append(ScaleTo(fire, 1.2f, 0.25f).OnUpdate(glow))
        .Join(Fade(_fireSpriteRenderer, 1, 0.25f));
    co_await ScaleTo(fire, 1, 0.1f).OnUpdate(glow);
    // This loop has no end, so it is registered and not awaited: a co_await here would never get
    // as far as Complete.
    RegisterTween(ScaleTo(fire, 1.1f, 0.1f).SetLoops(kForever, LoopType::Yoyo).OnUpdate(glow));

    _man1AnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    _man2AnimatorController->PlayAnimation(MAN2_HAPPY_ANIM_STATE);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level125Stage2);

}  // namespace pondero
