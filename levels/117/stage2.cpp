/*
 * Links three draggable objects by one flag. Setup wires their drag and snap events to handlers,
 * and the stick's routine releases the drool for dragging once the right target has been touched.
 * The drool's snap sets _isSalivaSnapped, and the cloth's routine reads that flag to choose
 * between Complete and Mistake. The longer effects run as coroutines that await their tweens, so
 * the order of the awaits is the order the player sees.
 */
#include "engine/render/particle_system.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Spit makes the shine: held to the witch's mouth the lollipop makes her drool, and the drool
// smeared on the bottle lets the dirty cloth polish it. Wiped dry, the cloth only smudges it; poked
// anywhere but her mouth, the witch cries.
class Level117Stage2 : public Stage {
  static constexpr const char* WITCH_IDLE_2_ANIM_STATE = "WitchIdle2";
  static constexpr const char* WITCH_SALIVA_ANIM_STATE = "WitchSaliva";
  static constexpr const char* WITCH_CRIES_ANIM_STATE = "WitchCries";
  static constexpr int kSplashOrder = 20;

  Sound rubWipeSFX, stabKnifeSFX, womanPainSFX, lickingSlurpSFX, smearStickySFX, sparklesSFX;
  Ref<Character> _witchAnimatorController;
  Ref<Snapper> _stickSnapper, _salivaSnapper, _dirtyFabricSnapper;
  Ref<Sprite> _salivaEffectSpriteRenderer;
  Ref<Object> _bottleTransform, _container;
  Picture _salivaSplashSprite;
  Ref<ParticleSystem> _shineParticles;
  Ref<Sprite> _shineEffectSpriteRenderer, _dirtEffectSpriteRenderer;
  List<Ref<Sprite>> _smudgedDirtEffectSpriteRenderers;
  FIELDS(Stage, rubWipeSFX, stabKnifeSFX, womanPainSFX, lickingSlurpSFX, smearStickySFX,
         sparklesSFX, _witchAnimatorController, _stickSnapper, _salivaSnapper, _dirtyFabricSnapper,
         _salivaEffectSpriteRenderer, _bottleTransform, _container, _salivaSplashSprite,
         _shineParticles, _shineEffectSpriteRenderer, _dirtEffectSpriteRenderer,
         _smudgedDirtEffectSpriteRenderers)

  Ref<Object> _stickInitialParent, _salivaInitialParent, _dirtyFabricInitialParent;
  // Set by OnSalivaSnapped and not cleared again; DirtyFabricSnappedCoroutine reads it twice, once
  // for the splash and once for the ending.
  bool _isSalivaSnapped = false;

  void Prepare() override {
    // The parents are noted before a drag can change them: the drag handlers move each object
    // under _container and need these to put it back.
    _stickInitialParent = _stickSnapper->Parent();
    _salivaInitialParent = _salivaSnapper->Parent();
    _dirtyFabricInitialParent = _dirtyFabricSnapper->Parent();
    _salivaEffectSpriteRenderer->Hide();
    _shineEffectSpriteRenderer->Hide();
    _shineParticles->Hide();
    for (const auto& smudge : _smudgedDirtEffectSpriteRenderers) smudge->Hide();
    _witchAnimatorController->PlayAnimation(WITCH_IDLE_2_ANIM_STATE);
  }

  void Setup() override {
    On(_stickSnapper->GetDragger()->onDragStarted, [this] { OnStickDragStarted(); });
    On(_stickSnapper->GetDragger()->onDragEnded, [this] { OnStickDragEnded(); });
    On(_salivaSnapper->GetDragger()->onDragStarted, [this] { OnSalivaDragStarted(); });
    On(_salivaSnapper->GetDragger()->onDragEnded, [this] { OnSalivaDragEnded(); });
    On(_dirtyFabricSnapper->GetDragger()->onDragStarted, [this] { OnDirtyFabricDragStarted(); });
    On(_dirtyFabricSnapper->GetDragger()->onDragEnded, [this] { OnDirtyFabricDragEnded(); });
    for (const auto& snapper : {_stickSnapper, _salivaSnapper, _dirtyFabricSnapper})
      RefuseWhenDroppedInVain(*this, snapper->GetDragger());
    // The stick's handler takes the target because the place it lands decides what follows; the
    // other two act alike wherever they snap.
    On(_stickSnapper->onSnapped, [this](Ref<TriggerEmitter> target) { OnStickSnapped(target); });
    On(_salivaSnapper->onSnapped, [this] { OnSalivaSnapped(); });
    On(_dirtyFabricSnapper->onSnapped, [this] { OnDirtyFabricSnapped(); });
    // Her drool is the player's to take once it has run down her chin, not while it still runs:
    // the bottle could not take it yet.
    _salivaSnapper->Deactivate();
    _salivaSnapper->GetDragger()->Deactivate();
  }

  // Dragged, each of the three is lifted over the rest, and put back where it belongs after.
  void OnStickDragStarted() { _stickSnapper->SetParent(_container); }
  void OnStickDragEnded() { _stickSnapper->SetParent(_stickInitialParent); }
  void OnSalivaDragStarted() { _salivaSnapper->SetParent(_container); }
  void OnSalivaDragEnded() { _salivaSnapper->SetParent(_salivaInitialParent); }
  void OnDirtyFabricDragStarted() { _dirtyFabricSnapper->SetParent(_container); }
  void OnDirtyFabricDragEnded() { _dirtyFabricSnapper->SetParent(_dirtyFabricInitialParent); }

  void OnStickSnapped(const Ref<TriggerEmitter>& target) {
    StartRoutine(StickSnappedCoroutine(target));
  }

  Routine StickSnappedCoroutine(Ref<TriggerEmitter> target) {
    // The tag marks the right place. A target without it ends in a mistake, and the early return
    // keeps the drool locked on that path.
    if (!target->GetObject()->HasTag(Tags::CUSTOM_TAG_1)) {
      Play(stabKnifeSFX);
      Play(womanPainSFX);
      _witchAnimatorController->PlayAnimation(WITCH_CRIES_ANIM_STATE);
      Mistake(0, 1);
      co_return;
    }
    Play(lickingSlurpSFX);
    // The clip's own length sets the wait below, so the drool is released as the clip ends even if
    // the clip is retimed.
    const float seconds =
        _witchAnimatorController->PlayAnimationAndGetLength(WITCH_SALIVA_ANIM_STATE);
    _salivaEffectSpriteRenderer->Show();
    // Cleared to transparent so that the fade has something to climb from. The fade is not
    // awaited: its 1 s runs alongside the wait for the clip.
    _salivaEffectSpriteRenderer->color = Color::White().WithAlpha(0);
    Fade(_salivaEffectSpriteRenderer, 1, 1);
    co_await Delay(seconds);
    _witchAnimatorController->PlayAnimation(WITCH_IDLE_2_ANIM_STATE);
    _salivaSnapper->Activate();
    _salivaSnapper->GetDragger()->Activate();
  }

  void OnSalivaSnapped() {
    Play(smearStickySFX);
    // With its collider off, the smear takes no further part in collision tests.
    _salivaSnapper->Get<Collider>()->SetEnabled(false);
    _salivaSnapper->SetParent(_bottleTransform);
    // Read after the change of parent, so the shift of 0.8 is measured in the bottle's space: a
    // local y of 0.5 there becomes -0.3.
    _salivaSnapper->SetLocalPosition(_salivaSnapper->LocalPosition() + Vec3{0, -0.8f, 0});
    _salivaEffectSpriteRenderer->image = _salivaSplashSprite;
    _salivaEffectSpriteRenderer->order = kSplashOrder;
    _isSalivaSnapped = true;
  }

  void OnDirtyFabricSnapped() { StartRoutine(DirtyFabricSnappedCoroutine()); }

  Routine DirtyFabricSnappedCoroutine() {
    // Nothing in this routine gives the inputs back, since both ways through it end in Complete or
    // Mistake.
    DisableInputs();
    const auto cloth = _dirtyFabricSnapper->GetObject();
    cloth->SetParent(_bottleTransform);
    cloth->SetLocalPosition(cloth->LocalPosition() + Vec3{0, -1, 0});
    if (_isSalivaSnapped) {
      // Awaited, so the splash is gone before the cloth starts to rub.
      co_await Fade(_salivaEffectSpriteRenderer, 0, 0.1f);
      _salivaEffectSpriteRenderer->Hide();
    }
    Play(rubWipeSFX);
    // Four yoyo passes of 0.25 s run out, back, out and back: 1 s in all. The even number leaves
    // the cloth at the x it started from.
    co_await LocalMoveX(cloth, 0.6f, 0.25f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo);
    const auto clothSprite = cloth->GetInChildren<Sprite>();
    co_await Fade(clothSprite, 0, 0.1f);
    cloth->Hide();
    if (_isSalivaSnapped) {
      // The dirt has to be gone before the shine is shown, so each fade is awaited in turn, and
      // Complete comes after both.
      co_await Fade(_dirtEffectSpriteRenderer, 0, 1);
      _dirtEffectSpriteRenderer->Hide();
      _shineEffectSpriteRenderer->Show();
      _shineEffectSpriteRenderer->color = Color::White().WithAlpha(0);
      co_await Fade(_shineEffectSpriteRenderer, 1, 1);
      _shineParticles->Show();
      Play(sparklesSFX);
      Complete(1);
      co_return;
    }
    auto smudges = Sequence();
    for (const auto& smudge : _smudgedDirtEffectSpriteRenderers) {
      smudge->Show();
      smudge->color = Color::White().WithAlpha(0);
      // Each fade is inserted at time 0, so they run together: three smudges take 1 s, where
      // appending them would take 3 s.
      smudges = smudges.Insert(0, Fade(smudge, 1, 1));
    }
    co_await smudges;
    // Reached once the smudges are fully visible, so the player sees the result before the attempt
    // is lost.
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level117Stage2);

}  // namespace pondero
