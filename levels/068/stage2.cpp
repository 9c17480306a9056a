/*
 * Runs a drag puzzle whose outcome depends on where the sugar pack snaps and on what happened
 * before. Snapped to the man's trigger, the pack unlocks dragging of the man and the dog, and
 * dropping either one swaps both. Snapped elsewhere, it is poured on the hill: after the swap the
 * ants become draggable and the stage completes once all have snapped, while before it they go for
 * the man and the stage ends in a mistake. Pressing the hill before the swap fails the same way.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The dog rolled in the sugar. Ants lick it clean, but they go for whoever stands by their hill:
// the man takes the sugar, trades places with the dog, and pours it on the hill.
class Level68Stage2 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_HOLDING_ANIM_STATE = "ManHolding",
                        MAN_HAPPY_ANIM_STATE = "ManHappy", MAN_SCARED_ANIM_STATE = "ManScared",
                        MAN_RUN_ANIM_STATE = "ManRun", DOG_SUGAR_ANIM_STATE = "DogSugar",
                        DOG_CLEAN_ANIM_STATE = "DogClean";

  Ref<Character> _manAnimatorController, _dogAnimatorController;
  Ref<Snapper> _sugarPackSnapper, _manSnapper, _dogSnapper;
  Ref<Object> _sugarPackDropPoint, _sugarPackRestPoint, _manDropPoint, _dogDropPoint;
  Ref<Sprite> _flowingSugarSpriteRenderer;
  Ref<Toucher> _antHillToucher;
  Ref<Dragger> _pageDragger;
  Ref<TriggerEmitter> _manTriggerEmitter, _dogTriggerEmitter;
  List<Ref<Snapper>> _antSnappers;
  List<Ref<Object>> _antDropPointsOnTheMan;
  Sound stageStartSFX, manScaredSFX, sugarGivenSFX, swapSFX, sugarSpillSFX, antsAppearSFX,
      manHappySFX;
  FIELDS(Stage, _manAnimatorController, _dogAnimatorController, _sugarPackSnapper, _manSnapper,
         _dogSnapper, _sugarPackDropPoint, _sugarPackRestPoint, _manDropPoint, _dogDropPoint,
         _flowingSugarSpriteRenderer, _antHillToucher, _pageDragger, _manTriggerEmitter,
         _dogTriggerEmitter, _antSnappers, _antDropPointsOnTheMan, stageStartSFX, manScaredSFX,
         sugarGivenSFX, swapSFX, sugarSpillSFX, antsAppearSFX, manHappySFX)

  int _draggedAntCount = 0;
  // Both flags are only ever raised, never lowered. The first picks the outcome of a pour; the
  // second tells whether the man's pose and the pack in his hands need handling.
  bool _areManAndDogSwapped = false, _isSugarPackGivenToTheMan = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _dogAnimatorController->PlayAnimation(DOG_SUGAR_ANIM_STATE);
    _flowingSugarSpriteRenderer->SetEnabled(false);
    for (const auto& ant : _antSnappers) ant->Hide();
  }

  void Setup() override {
    Play(stageStartSFX);
    const auto pack = _sugarPackSnapper->GetDragger();
    On(_sugarPackSnapper->onSnapped, [this](Ref<TriggerEmitter> at) { OnSugarPackSnapped(at); });
    On(pack->onDragStarted, [this] { OnSugarPackDragStart(); });
    On(pack->onPositionReset, [this] { OnSugarPackPositionReset(); });
    On(_manSnapper->onSnapped, [this] { OnManOrDogDropped(); });
    On(_dogSnapper->onSnapped, [this] { OnManOrDogDropped(); });
    On(_antHillToucher->onPress, [this] { OnAntHillTouched(); });
    _manSnapper->GetDragger()->Deactivate();
    _dogSnapper->GetDragger()->Deactivate();
    for (const auto& ant : _antSnappers) On(ant->onSnapped, [this] { OnAnyAntDroppedToDog(); });
    // Until he holds the sugar, neither the man nor the dog will be moved.
    for (const auto& stays : {_manSnapper, _dogSnapper})
      On(stays->Get<Toucher>()->onPress, [this, stays] {
        // After the swap both draggers are off again, so the dragger test alone would make the
        // settled man and dog refuse every press; the swap flag rules that out.
        if (!stays->GetDragger()->IsActive() && !_areManAndDogSwapped) Refuse(stays->GetObject());
      });
    // The towel only smears the sugar about: the dog shakes it off.
    OnDraggedInto(_dogTriggerEmitter, "CustomTag2",
                  [](Ref<Collider> towel) { Refuse(towel->GetObject()); });
  }

  // Picked out of his hands he lowers them; back in them, he holds it again.
  void OnSugarPackDragStart() {
    if (_isSugarPackGivenToTheMan) _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
  }
  void OnSugarPackPositionReset() {
    if (_isSugarPackGivenToTheMan) _manAnimatorController->PlayAnimation(MAN_HOLDING_ANIM_STATE);
  }

  Routine PageReset() {
    _pageDragger->Deactivate();
    // The listener may outlive this coroutine's locals, so the flag is shared and the lambda holds
    // its own reference. It is hooked up before ResetPosition, so that a reset that finishes at
    // once is not missed and the wait below can end.
    auto reset = std::make_shared<bool>(false);
    AddListenerOnce(*this, _pageDragger->onPositionReset, [reset] { *reset = true; });
    _pageDragger->ResetPosition(true, true);
    co_await WaitUntil([reset] { return *reset; });
  }

  void OnSugarPackSnapped(const Ref<TriggerEmitter>& at) {
    StartRoutine(at == _manTriggerEmitter ? SugarGivenToTheMan() : SugarPouredOnTheAntHill());
  }

  Routine SugarGivenToTheMan() {
    Play(sugarGivenSFX);
    _isSugarPackGivenToTheMan = true;
    // From here the man's hands are the pack's home: a drag that comes to nothing brings it back
    // to him, and OnSugarPackPositionReset restores the holding pose.
    _sugarPackSnapper->GetDragger()->UpdateAutoResetPosition();
    _pageDragger->Deactivate();
    _manAnimatorController->PlayAnimation(MAN_HOLDING_ANIM_STATE);
    co_await Delay(0.2f);
    co_await PageReset();
    // These three are switched on only after the page has come to rest, so that none of them is
    // dragged while it is still moving.
    _sugarPackSnapper->GetDragger()->Activate();
    _manSnapper->GetDragger()->Activate();
    _dogSnapper->GetDragger()->Activate();
  }

  // Serves both snappers: whichever of the two was dropped, both are put at their drop points, so
  // a single drag makes the full swap.
  void OnManOrDogDropped() {
    Play(swapSFX);
    _manSnapper->GetDragger()->Deactivate();
    _dogSnapper->GetDragger()->Deactivate();
    _manSnapper->SetPosition(_manDropPoint->Position());
    _manSnapper->SetAngles({0, 180, 0});
    _dogSnapper->SetPosition(_dogDropPoint->Position());
    _dogSnapper->SetAngles({});
    // With the swap made, pressing the hill must no longer set off AntsAttackTheMan.
    _antHillToucher->Deactivate();
    _areManAndDogSwapped = true;
  }

  Routine AntFadeIn() {
    Tween last;
    for (const auto& ant : _antSnappers) {
      // The ants are still hidden by Prepare, hence the lookup that includes inactive children.
      // The colour is cleared before Show so that no ant flashes up at full opacity.
      const auto look = ant->GetInChildren<Sprite>(Inactive::Include);
      look->color = Color{0, 0, 0, 0};
      ant->Show();
      ant->GetDragger()->Deactivate();
      // Each ant fades in as a black shape over 0.25, then takes on its colours over another 0.25.
      // All the sequences start together and last 0.5, so awaiting the last one covers them all.
      last = Sequence().Append(Fade(look, 1, 0.25f)).Append(Tint(look, Color{1, 1, 1, 1}, 0.25f));
    }
    Play(antsAppearSFX);
    co_await last;
  }

  Routine SugarPouredOnTheAntHill() {
    // Before the swap a pour can only end in a mistake, so input is cut at once. After it, input
    // must stay on, because the ants still have to be dragged to the dog.
    if (!_areManAndDogSwapped) DisableInputs();
    if (_pageDragger->IsActive()) co_await PageReset();
    const auto pack = _sugarPackSnapper->GetObject();
    pack->SetParent(GetObject());
    co_await LocalRotate(pack, _sugarPackDropPoint->Angles(), 0.25f);
    _flowingSugarSpriteRenderer->SetEnabled(true);
    _flowingSugarSpriteRenderer->color = Color{1, 1, 1, 0};
    co_await Fade(_flowingSugarSpriteRenderer, 1, 0.5f);
    co_await Delay(0.5f);
    Play(sugarSpillSFX);
    co_await Fade(_flowingSugarSpriteRenderer, 0, 0.5f);
    _flowingSugarSpriteRenderer->SetEnabled(false);
    co_await LocalRotate(pack, Vec3{}, 0.25f);
    co_await Move(pack, _sugarPackRestPoint->Position(), 0.5f);
    co_await Delay(0.1f);
    if (_areManAndDogSwapped) {
      co_await AntFadeIn();
      for (const auto& ant : _antSnappers) ant->GetDragger()->Activate();
      _antHillToucher->Deactivate();
    } else {
      // True because the pack already lies at its rest point and must not be moved as if it fell
      // from the man's hands.
      StartRoutine(AntsAttackTheMan(true));
    }
  }

  void OnAntHillTouched() {
    DisableInputs();
    StartRoutine(AntsAttackTheMan(false));
  }

  Routine AntsAttackTheMan(bool disableSugarPackAnimation) {
    if (_pageDragger->IsActive()) co_await PageReset();
    co_await AntFadeIn();
    const auto figure = _manAnimatorController->GetObject();
    figure->SetLocalAngles({0, 180, 345});
    const float length = _manAnimatorController->PlayAnimationAndGetLength(MAN_SCARED_ANIM_STATE);
    Play(manScaredSFX);
    Shake(figure, length, 0.1f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    if (_isSugarPackGivenToTheMan) {
      const auto pack = _sugarPackSnapper->GetObject();
      pack->SetParent(GetObject());
      if (!disableSugarPackAnimation)
        LocalMoveY(pack, GetObject()->LocalPosition().y - 0.5f, 0.2f)
            .SetRelative()
            .SetEase(Ease::InQuad);
    }
    // The shake was given the same length as the scared animation, so the figure is set upright
    // only when both have run.
    co_await Delay(length);
    figure->SetLocalAngles({0, 180, 0});
    Tween last;
    // Ant i goes to drop point i, so the list of drop points needs at least as many entries as the
    // list of ants.
    for (int i = 0; i < _antSnappers.Count(); ++i)
      last = Move(_antSnappers[i], _antDropPointsOnTheMan[i]->Position(), 0.25f);
    co_await last;
    for (const auto& ant : _antSnappers) ant->SetParent(_manSnapper->GetObject());
    figure->SetLocalAngles({});
    _manAnimatorController->PlayAnimation(MAN_RUN_ANIM_STATE);
    LocalMoveX(figure->Parent(), -4, 1);
    Mistake(0, 1.0f);
  }

  void OnAnyAntDroppedToDog() {
    // This counts snaps, not distinct ants, so it relies on each ant snapping once. With three
    // ants, the first two only raise the count and the third starts DogLickedClean.
    if (++_draggedAntCount == _antSnappers.Count()) StartRoutine(DogLickedClean());
  }

  Routine DogLickedClean() {
    DisableInputs();
    co_await Delay(0.5f);
    co_await Delay(_dogAnimatorController->PlayAnimationAndGetLength(DOG_CLEAN_ANIM_STATE));
    Tween last;
    for (const auto& ant : _antSnappers) last = Fade(ant->GetInChildren<Sprite>(), 0, 0.5f);
    co_await last;
    Play(manHappySFX);
    _manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level68Stage2);

}  // namespace pondero
