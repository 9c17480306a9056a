/*
 * Runs a crafting chain: Grandma takes the wool and then the needles, knits, and leaves a sweater
 * to drag to the man. The current step decides what she accepts and what the hint shows, and it
 * only moves forward. The fire is a way to fail at any of these steps, when a material is dragged
 * into it or when it is dragged to the man. The trigger handlers only decide what has met, and the
 * coroutines play out the longer results.
 */
#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// The fire warms him rather too well. Give Grandma the wool, then the needles, and she will knit.
class Level160Stage2 : public HintedStage {
  enum class Stage2Step { GiveWoolToGrandma, GiveNeedleToGrandma, GiveSweaterToMan };
  using enum Stage2Step;
  static constexpr int kOrderInFire = 55;

  Ref<Character> _manAnimator, _grandmaAnimator;
  Ref<Dragger> _woolDragger, _needleDragger, _sweaterDragger, _fireDragger;
  Ref<TriggerEmitter> _grandmaTrigger, _manTrigger, _fireTrigger;
  Ref<Object> _sweaterTargetPoint, _knitOriginPoint, _fireBurnTarget;
  Ref<Object> _woolFiresObj, _needleFiresObj, _ashObj, manSweater, grandmaCloth;
  List<Ref<Object>> _grandmaNeedles;
  Ref<Sprite> poofEffect;
  // Grandma's footstool: nothing to knit with, but it answers a tap.
  Ref<Toucher> _crate;
  float _burnMoveSpeed = 8;
  Sound popSFX, clothPlaceRustleSFX, maleReliefSighSFX, igniteFireStartSFX, malePanicYellSFX;
  FIELDS(HintedStage, _manAnimator, _grandmaAnimator, _woolDragger, _needleDragger, _sweaterDragger,
         _fireDragger, _grandmaTrigger, _manTrigger, _fireTrigger, _sweaterTargetPoint,
         _knitOriginPoint, _fireBurnTarget, _woolFiresObj, _needleFiresObj, _ashObj, manSweater,
         grandmaCloth, _grandmaNeedles, poofEffect, _crate, _burnMoveSpeed, popSFX,
         clothPlaceRustleSFX, maleReliefSighSFX, igniteFireStartSFX, malePanicYellSFX)

  Stage2Step _step = GiveWoolToGrandma;

  void Prepare() override {
    _manAnimator->PlayAnimation("ManIdle");
    _grandmaAnimator->PlayAnimation("GrandmaIdle");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_woolDragger, _needleDragger, _sweaterDragger, _fireDragger})
      RefuseWhenDroppedInVain(*this, thing);
    for (const auto& thing : {_woolDragger, _needleDragger, _sweaterDragger, _fireDragger}) {
      On(thing->onDragStarted, [this] { RestartHint(); });
      On(thing->onDragEnded, [this] { RestartHint(); });
    }
    On(_grandmaTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnGrandmaTriggered(other); });
    On(_manTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnManTriggered(other); });
    On(_fireTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnFireTriggered(other); });
    On(_crate->onClick, [this] { Refuse(_crate); });
    RestartHint();
  }

  void ShowHint() override {
    // The hint follows the step: while the needles are due, it drags from them to Grandma. It is
    // skipped if the player already holds the thing it would point to.
    const auto thing = _step == GiveWoolToGrandma     ? _woolDragger
                       : _step == GiveNeedleToGrandma ? _needleDragger
                                                      : _sweaterDragger;
    const auto receiver = _step == GiveSweaterToMan ? _manTrigger : _grandmaTrigger;
    if (!thing->IsDragging()) HintDrag(thing->Position(), receiver->Position());
  }

  // Accepts a collider anywhere inside the dragged thing, but only while that thing is in hand, so
  // one sliding home is ignored.
  static bool IsDraggedObject(const Ref<Collider>& collider, const Ref<Dragger>& thing) {
    return thing->IsDragging() && collider->IsInside(thing);
  }

  void OnGrandmaTriggered(Ref<Collider> other) {
    // Needles brought before the wool are neither taken nor punished; they have to enter again
    // once the step has changed.
    if (_step == GiveWoolToGrandma && IsDraggedObject(other, _woolDragger)) {
      HandToGrandma(_woolDragger);
      _step = GiveNeedleToGrandma;
    } else if (_step == GiveNeedleToGrandma && IsDraggedObject(other, _needleDragger)) {
      HandToGrandma(_needleDragger);
      StartRoutine(KnittingSequence());
    }
  }

  void HandToGrandma(Ref<Dragger> thing) {
    Play(popSFX);
    // Dragging is switched off before the jump, or the finger could pull the thing away again. The
    // wool then lies at the knitting point until the sweater replaces it.
    thing->Deactivate();
    thing->SetPosition(_knitOriginPoint->Position());
  }

  void ShowKnitting(bool isKnitting) {
    _grandmaAnimator->PlayAnimation(isKnitting ? "GrandmaKnitting" : "GrandmaIdle");
    grandmaCloth->SetActive(isKnitting);
    for (const auto& needle : _grandmaNeedles) needle->SetActive(isKnitting);
  }

  Routine KnittingSequence() {
    CancelHint();
    Play(clothPlaceRustleSFX);
    _needleDragger->Hide();
    ShowKnitting(true);
    co_await Delay(2);
    Play(popSFX);
    // The puff is shown half a second before the swap, so that it covers the wool turning into the
    // sweater.
    poofEffect->Show();
    co_await Delay(0.5f);
    Fade(poofEffect, 0, 0.2f);
    ReplaceWith(_woolDragger, _sweaterDragger);
    Move(_sweaterDragger, _sweaterTargetPoint, 0.35f);
    // Gives the sweater a new home, in local coordinates. Without it, a drop in vain would send
    // the sweater back to its earlier place.
    _sweaterDragger->UpdateAutoResetPosition(_sweaterTargetPoint->LocalPosition());
    ShowKnitting(false);
    // Set before the hint restarts, because ShowHint picks the sweater and the man by this step.
    _step = GiveSweaterToMan;
    RestartHint();
  }

  void OnManTriggered(Ref<Collider> other) {
    if (!IsDraggedObject(other, _sweaterDragger)) return;
    _sweaterDragger->Deactivate();
    CancelHint();
    Play(maleReliefSighSFX);
    ReplaceWith(_sweaterDragger, manSweater);
    _manAnimator->PlayAnimation("ManHappy");
    Complete(0.4f);
  }

  // Let go, the fire slides home: what it passes on its way there is not put in it.
  bool IsFireSlidingHome() const {
    const Vec2 home = _fireDragger->InitialPosition().XY();
    // The tolerance lets a fire that is almost home count as resting. With home at (1, 0), a fire
    // at (1.3, 0) is still sliding, and one at (1.02, 0) is not. Depth is left out of the
    // comparison.
    return !_fireDragger->IsDragging() &&
           Distance(_fireDragger->LocalPosition().XY(), home) > 0.05f;
  }

  void OnFireTriggered(Ref<Collider> other) {
    if (IsFireSlidingHome()) return;
    if (IsDraggedObject(other, _woolDragger)) {
      StartRoutine(BurnMaterialMistakeCoroutine(_woolDragger, _woolFiresObj));
    } else if (IsDraggedObject(other, _needleDragger)) {
      // The man cannot be dragged, so for him the fire itself must be in hand. A sweater held in
      // the fire matches no branch, and nothing happens.
      StartRoutine(BurnMaterialMistakeCoroutine(_needleDragger, _needleFiresObj));
    } else if (other->IsInside(_manAnimator) && _fireDragger->IsDragging()) {
      StartRoutine(FireMistakeCoroutine());
    }
  }

  void PutFireBack() {
    Play(igniteFireStartSFX);
    _fireDragger->Deactivate();
    _fireDragger->ResetPosition();
    CancelHint();
  }

  // What burns is the mistake already: nothing else may go into the fire on top of it.
  Routine BurnMaterialMistakeCoroutine(Ref<Dragger> material, Ref<Object> flames) {
    // Comes before the first wait, so no other drag can begin while the material travels to the
    // flames.
    DisableInputs();
    material->Deactivate();
    PutFireBack();
    material->Get<SortingGroup>()->order = kOrderInFire;
    // Being speed based, the third argument is units per second, not seconds: at 8, a material 4
    // units away arrives in half a second.
    co_await Move(material, _fireBurnTarget, _burnMoveSpeed).SetSpeedBased().SetEase(Ease::Linear);
    _manAnimator->PlayAnimation("ManSurprised");
    _grandmaAnimator->PlayAnimation("GrandmaShocked");
    flames->Show();
    co_await Delay(1);
    flames->Hide();
    // The ashes are moved while the material still marks the spot, then take its place.
    _ashObj->SetPosition(material->Position());
    ReplaceWith(material, _ashObj);
    Mistake(1, 0.25f);
  }

  Routine FireMistakeCoroutine() {
    DisableInputs();
    PutFireBack();
    Play(malePanicYellSFX);
    _manAnimator->PlayAnimation("ManBurns");
    _grandmaAnimator->PlayAnimation("GrandmaShocked2");
    // Nothing has to travel or turn to ash here, so a short pause to show him burning is enough.
    co_await Delay(0.25f);
    Mistake(1, 0.25f);
  }
};

REGISTER_COMPONENT(Level160Stage2);

}  // namespace pondero
