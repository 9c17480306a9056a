/*
 * Runs a puzzle in which a swipe, a comb and a scratcher each report through their own callback,
 * and the scratcher's first valid touch settles the result. The swipe starts a coroutine that ends
 * by setting _isShirtRemoved, and the comb's touch on the cat sets _isCatRelaxed. Scratch latches
 * that first touch, waits if the shirt is still on its way off, then hands over to Decide, which
 * reads both flags. From there the stage either completes or plays one of two failures, the cat's
 * attack or the torn shirt. The routine handle and the two tween handles are shared so that a
 * later step can wait for an earlier one or cut it short.
 */
#include "game/level/tools/swiper.h"
#include "levels/kit/stage.h"

namespace pondero {

// Zurur's back itches under his shirt, and the cat on his lap hates sudden moves: the shirt comes
// off with a swipe, the comb calms the cat, and only then may the scratcher go to work.
class Level61Stage3 : public Stage {
  // RemoveClothing gives the body sprite this order at its first step, before the clothes begin to
  // fade over it.
  static constexpr int ZURUR_BODY_TARGET_SORTING_ORDER = 4;

  Ref<Character> zururAnimator, catAnimator, attackerCatAnimator;
  // Both may be unset: the matching chase is then skipped with an error in the log, while the
  // mistake itself is still reported by CatAttacks.
  OptionalRef<Object> zururEscapeTarget, catAttackTarget;
  float zururEscapeSpeed = 2, catAttackSpeed = 3;
  List<Ref<Sprite>> zururClothingSpriteRenderers;
  Ref<Sprite> zururBodySpriteRenderer;
  Ref<Swiper> zururClothingSwiper;
  Ref<Dragger> combDragger, scratcherDragger;
  Ref<Object> combTriggerDetector, scratcherTriggerDetector, combTargetTransform, scratcherAtWork,
      combGiven;
  Ref<TriggerEmitter> catTriggerEmitter, zururBackTriggerEmitter;
  OptionalRef<Object> tornShirtObject, shirtObject, catWish, zururWish;
  OptionalRef<Sprite> shirtSpriteRenderer;
  Sound shirtCutSFX, shirtRemovalSFX, catAttackSFX, zururEscapeSFX, scratchingSFX;
  FIELDS(Stage, zururAnimator, catAnimator, attackerCatAnimator, zururEscapeTarget, catAttackTarget,
         zururEscapeSpeed, catAttackSpeed, zururClothingSpriteRenderers, zururBodySpriteRenderer,
         zururClothingSwiper, combDragger, scratcherDragger, combTriggerDetector,
         scratcherTriggerDetector, combTargetTransform, scratcherAtWork, combGiven,
         catTriggerEmitter, zururBackTriggerEmitter, tornShirtObject, shirtObject, catWish,
         zururWish, shirtSpriteRenderer, shirtCutSFX, shirtRemovalSFX, catAttackSFX, zururEscapeSFX,
         scratchingSFX)

  bool _isShirtRemoved = false, _isCatRelaxed = false, _isScratched = false;
  // DropShirt works out its landing point and fade from this position and the colour below, so
  // both must be read before the shirt is moved or tinted.
  Vec3 _shirtInitialPosition;
  Color _shirtInitialColor;
  int _zururBodyInitialSortingOrder = 0;
  // Scratch asks this handle whether the shirt is still coming off, because _isShirtRemoved stays
  // false until the routine's last steps.
  RoutineHandle _shirtRemovalRoutine;
  // Kept so that a running animation can be killed before another takes hold of the same object.
  Tween _scratcherAnimationSequence, _combAnimationSequence;

  static std::string Text(Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

  // The message is formatted first and passed on as an argument, so braces inside a name or value
  // are not read as placeholders a second time.
  template <class... Args>
  static void Say(fmt::format_string<Args...> format, Args&&... args) {
    Log::Info("[Level61Stage3] {}", fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Complain(fmt::format_string<Args...> format, Args&&... args) {
    Log::Error("[Level61Stage3] {}", fmt::format(format, std::forward<Args>(args)...));
  }

  void Prepare() override {
    if (shirtObject) _shirtInitialPosition = shirtObject->Position();
    if (shirtSpriteRenderer) _shirtInitialColor = shirtSpriteRenderer->color;
    _zururBodyInitialSortingOrder = zururBodySpriteRenderer->order;
  }

  void Setup() override {
    On(zururClothingSwiper->swipeOptions[0].onSwiped, [this] {
      Say("Swiped");
      // An earlier run is stopped first, or two coroutines would write the swiper's position and
      // the clothes' alpha in the same frames.
      _shirtRemovalRoutine.Stop();
      _shirtRemovalRoutine = StartRoutine(RemoveClothing());
    });
    TurnWhileHeld(combDragger, combTargetTransform->LocalAngles(), 0.3f);
    // The comb counts only while it is being dragged, so brushing the cat with another collider,
    // or with a comb nobody holds, leaves _isCatRelaxed as it was.
    On(catTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->IsInside(combTriggerDetector) || !combDragger->IsDragging()) return;
      _isCatRelaxed = true;
      Say("Cat relaxed - playing Cat2Happy animation");
      catAnimator->PlayAnimation("Cat2Happy");
      // Combed, it no longer dreams of the comb.
      if (catWish) catWish->Hide();
      CombBackAndForth();
      combDragger->Deactivate();
    });
    Say("Setting up scratcher dragger - TriggerEmitter: {}, Dragger: {}",
        bool(zururBackTriggerEmitter), bool(scratcherDragger));
    On(zururBackTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { Scratch(other); });
  }

  void OnDestroy() override {
    // The scratcher's winning animation loops forever and has no end of its own, so it has to be
    // killed here before the stage goes.
    _scratcherAnimationSequence.Kill();
    _combAnimationSequence.Kill();
    Stage::OnDestroy();
  }

  // Slides the clothes up one unit and fades them out over half a second, one step a frame. At
  // elapsed 0.25, t is 0.5: the clothes are half a unit up and at half alpha. The flag is set
  // after the loop, so during the slide the shirt still counts as being on.
  Routine RemoveClothing() {
    zururBodySpriteRenderer->order = ZURUR_BODY_TARGET_SORTING_ORDER;
    Say("Changed zurur body sorting order from {} to {}", _zururBodyInitialSortingOrder,
        ZURUR_BODY_TARGET_SORTING_ORDER);
    const Vec3 from = zururClothingSwiper->Position(), to = from + Vec3{0, 1, 0};
    Say("Starting shirt removal animation from {} to {}", Text(from), Text(to));
    for (float elapsed = 0; elapsed < 0.5f; elapsed += Time::Delta()) {
      const float t = elapsed / 0.5f;
      zururClothingSwiper->SetPosition(from + (to - from) * Clamp(t, 0.f, 1.f));
      for (const auto& clothing : zururClothingSpriteRenderers) clothing->SetAlpha(1 - t);
      co_await NextFrame();
    }
    // The loop leaves once elapsed reaches 0.5 without drawing that step. If the last frame drawn
    // was at 0.45, the clothes stand at 0.9 of the way with alpha 0.1, so the end state is set
    // outright.
    zururClothingSwiper->SetPosition(to);
    for (const auto& clothing : zururClothingSpriteRenderers) clothing->SetAlpha(0);
    DropShirt();
    Play(shirtRemovalSFX);
    _isShirtRemoved = true;
    zururClothingSwiper->Deactivate();
    Say("Shirt removal animation completed");
  }

  // The shirt that came off lands beside him.
  void DropShirt() {
    if (!shirtObject || !shirtSpriteRenderer) {
      Complain("Missing shirt object or sprite renderer!");
      return;
    }
    Say("Starting shirt object animation");
    shirtObject->Show();
    // Made transparent before the fade begins; the tint then brings it to full alpha in its
    // recorded colour, while it sinks to half a unit below its recorded place.
    shirtSpriteRenderer->color = _shirtInitialColor.WithAlpha(0);
    const Vec3 target = _shirtInitialPosition + Vec3{0, -0.5f, 0};
    Say("Moving shirt from {} to {}", Text(shirtObject->Position()), Text(target));
    Sequence()
        .Append(Move(shirtObject, target, 0.5f))
        .Join(Tint(shirtSpriteRenderer, _shirtInitialColor.WithAlpha(1), 0.5f))
        .OnComplete([] { Say("Shirt object animation completed"); });
  }

  void CombBackAndForth() {
    _combAnimationSequence.Kill();
    Say("Starting comb back and forth animation");
    // Both points are fixed before the first move, so the strokes return exactly to where the comb
    // touched the cat. Four strokes of 0.15 seconds take 0.6, and the trip to combGiven brings the
    // whole to 0.75 seconds.
    const Vec3 p = combDragger->Position(), aside = p + Vec3{0.15f, 0, 0};
    _combAnimationSequence = Sequence()
                                 .Append(Move(combDragger, aside, 0.15f).SetEase(Ease::InOutQuad))
                                 .Append(Move(combDragger, p, 0.15f).SetEase(Ease::InOutQuad))
                                 .Append(Move(combDragger, aside, 0.15f).SetEase(Ease::InOutQuad))
                                 .Append(Move(combDragger, p, 0.15f).SetEase(Ease::InOutQuad))
                                 // Combed, the cat keeps its comb beside it.
                                 .Append(Move(combDragger, combGiven, 0.15f))
                                 .Join(Rotate(combDragger, combGiven->Angles(), 0.15f))
                                 .Join(ScaleTo(combDragger, combGiven, 0.15f))
                                 .OnComplete([this] {
                                   _combAnimationSequence = {};
                                   Say("Comb back and forth animation completed");
                                 });
  }

  // Called for whatever enters the trigger on his back. The tests come before the latch, so a comb
  // or a scratcher that is not being dragged does not use up the one decision.
  void Scratch(const Ref<Collider>& other) {
    const bool isScratcher = other->IsInside(scratcherTriggerDetector);
    Say("IsScratcherTrigger check - Collider: {}, Detector: {}, Match: {}", other->Name(),
        scratcherTriggerDetector->Name(), isScratcher);
    Say("Scratcher trigger detected - IsScratcherTrigger: {}, IsDragging: {}", isScratcher,
        scratcherDragger->IsDragging());
    Say("Current state - Cat relaxed: {}, Shirt removed: {}", _isCatRelaxed, _isShirtRemoved);
    if (!isScratcher || !scratcherDragger->IsDragging()) return;
    // The scratcher can meet his back more than once as it lands: the first touch decides.
    if (std::exchange(_isScratched, true)) return;
    // Comes ahead of the branch below, so that the wait for the shirt is covered too and not just
    // the outcome.
    DisableInputs();
    // Brought while the shirt still comes off, it meets his back once the shirt is off.
    if (_shirtRemovalRoutine.IsRunning()) {
      StartRoutine(DecideOnceTheShirtIsOff());
      return;
    }
    Decide();
  }

  // Reads the handle anew each frame rather than keeping a copy. When the removal has run to its
  // end, _isShirtRemoved is true, so Decide chooses between the win and the cat's attack.
  Routine DecideOnceTheShirtIsOff() {
    while (_shirtRemovalRoutine.IsRunning()) co_await NextFrame();
    Decide();
  }

  // The shirt outranks the cat: with the cat relaxed but the shirt on, the first two tests fail
  // and the shirt is torn, mistake 2. With the shirt off and the cat not combed, it is mistake 1.
  void Decide() {
    if (_isCatRelaxed && _isShirtRemoved) {
      KeepScratching();
      // His wish is met and the itch gone; the comb that calmed the cat stays with it.
      if (zururWish) zururWish->Hide();
      zururBodySpriteRenderer->Hide();
      // The strokes may still be running if the scratcher came within 0.75 seconds of the comb.
      // They are killed so that they do not pull against the three tweens below, which take the
      // comb straight to its resting place.
      _combAnimationSequence.Kill();
      Move(combDragger, combGiven, 0.3f);
      Rotate(combDragger, combGiven->Angles(), 0.3f);
      ScaleTo(combDragger, combGiven, 0.3f);
      zururAnimator->PlayAnimation("ZururRelieved");
      Say("Win condition met!");
      Complete(0.5f);
    } else if (_isShirtRemoved) {
      AnimateScratcher();
      Say("Mistake 1: Cat not relaxed - triggering cat attack and zurur escape");
      CatAttacks();
    } else {
      AnimateScratcher();
      Say("Mistake 2: Shirt not removed - tearing shirt");
      TearShirt();
    }
  }

  void AnimateScratcher() {
    Say("Starting scratcher animation");
    _scratcherAnimationSequence.Kill();
    Play(scratchingSFX);
    // The tilts are measured from the angle it is held at, and the last step returns to it. Held
    // at 30 degrees, it goes to 40, 20, 40, 20 and back to 30, in half a second.
    const Vec3 e = scratcherDragger->Angles(), tilt{0, 0, 10};
    auto sequence = Sequence();
    for (const Vec3 angles : {e + tilt, e - tilt, e + tilt, e - tilt, e})
      sequence.Append(Rotate(scratcherDragger, angles, 0.1f));
    _scratcherAnimationSequence = sequence.OnComplete([this] {
      _scratcherAnimationSequence = {};
      Say("Scratcher animation completed");
    });
  }

  // Let go on his back, it stays there: its foot on the floor, its hand on the itch, rubbing.
  void KeepScratching() {
    // The drag is ended before the tweens start, so that the hand and the animation do not both
    // steer the scratcher.
    scratcherDragger->CancelDrag();
    scratcherDragger->Deactivate();
    _scratcherAnimationSequence.Kill();
    Play(scratchingSFX);
    const Vec3 at = scratcherAtWork->Angles(), tilt{0, 0, 4};
    Move(scratcherDragger, scratcherAtWork, 0.2f);
    // The first turn takes 0.2 seconds, as long as the move above, so the rubbing starts once the
    // scratcher is in place. Only the inner sequence repeats: around a rest angle of 90 it swings
    // between 94 and 86.
    _scratcherAnimationSequence =
        Sequence()
            .Append(Rotate(scratcherDragger, at, 0.2f))
            .Append(Sequence()
                        .Append(Rotate(scratcherDragger, at + tilt, 0.15f))
                        .Append(Rotate(scratcherDragger, at - tilt, 0.15f))
                        .SetLoops(kForever));
  }

  void CatAttacks() {
    Say("TriggerMistake1 called - starting cat attack sequence");
    DisableInputs();
    // The attack runs on its own while the mistake is reported at once, so a missing target costs
    // the animation and not the result.
    StartRoutine(CatAttackSequence());
    Say("Calling Mistake(1)");
    Mistake(1, 1.5f);
  }

  Routine CatAttackSequence() {
    Say("Starting cat attack sequence");
    if (!catAttackTarget) {
      Complain("Missing components for cat attack sequence!");
      co_return;
    }
    const Vec3 from = catAnimator->Position(), to = catAttackTarget->Position();
    // Time follows from distance, so the cat keeps one pace wherever the target stands: 6 units at
    // the default speed of 3 take 2 seconds.
    const float duration = (to - from).Length() / catAttackSpeed;
    Say("Cat moving from {} to {} over {} seconds", Text(from), Text(to), duration);
    co_await Move(catAnimator, to, duration);
    Say("Cat reached attack position - switching cats and starting attack");
    Say("Switching cats - closing first cat, opening attacker cat");
    // The attacker is a second character, shown at its own place in the scene, so that place has
    // to agree with catAttackTarget for the swap to look like one cat.
    catAnimator->Hide();
    attackerCatAnimator->Show();
    attackerCatAnimator->PlayAnimation("CatAttack");
    Play(catAttackSFX);
    Say("Attacker cat activated and playing attack animation");
    WaitAndDo(0.5f, [this] {
      Say("Starting Zurur escape after cat attack");
      Escape();
    });
  }

  void Escape() {
    Say("StartZururEscapeAnimation called - zururAnimator: {}, zururEscapeTarget: {}",
        bool(zururAnimator), bool(zururEscapeTarget));
    // Checked ahead of the sound and the running animation, so without a target he does not run on
    // the spot.
    if (!zururEscapeTarget) {
      Complain("Cannot start escape animation - missing components!");
      return;
    }
    Play(zururEscapeSFX);
    zururAnimator->PlayAnimation("ZururRuns");
    const Vec3 from = zururAnimator->Position(), to = zururEscapeTarget->Position();
    // At the default speed of 2, a way of 5 units takes 2.5 seconds.
    const float duration = (to - from).Length() / zururEscapeSpeed;
    Say("Moving Zurur from {} to {} over {} seconds", Text(from), Text(to), duration);
    Move(zururAnimator, to, duration);
  }

  void TearShirt() {
    Say("TriggerMistake2 called - tearing shirt");
    DisableInputs();
    Play(shirtCutSFX);
    // A missing torn shirt is only logged; the mistake below is reported either way.
    if (tornShirtObject) {
      Say("Activating torn shirt object");
      tornShirtObject->Show();
    } else {
      Complain("tornShirtObject is null!");
    }
    Say("Calling Mistake(2)");
    Mistake(2, 1.5f);
  }
};

REGISTER_COMPONENT(Level61Stage3);

}  // namespace pondero
