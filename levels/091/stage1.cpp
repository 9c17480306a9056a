/*
 * Decides what each piece that reaches the wand's tip does: a right one locks into its own hollow,
 * a wrong one ends the try. Prepare resets the scene and records where the debris lies, and Setup
 * wires the touches and one trigger shared by all pieces. OnSymbolDroppedOnWand sorts the arrivals
 * and reads _squareRotated, which OnSquareRotated updates as the square turns. Accepted pieces set
 * flags, and the third flag leads to HandleSuccess. Both losing paths start with StopAllPieces,
 * whose _wandLost flag turns away later arrivals.
 */
#include <cmath>

#include "game/level/tools/rotator.h"
#include "levels/091/wizard_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Three shapes light the wand: each fits its hollow in the wand's head. The square fits only once
// it is turned into a diamond; the stars that lie among them shatter the wand.
class Level91Stage1 : public Level91WizardStage {
  Ref<Dragger> triangleDragger, circleDragger, squareDragger;
  List<Ref<Dragger>> starDraggers;
  Ref<Rotator> squareRotator;
  // In degrees. With 45 and 10 the square passes from 35 to 55, and in the matching ranges around
  // 135, 225 and 315.
  float requiredRotationAngle = 45, rotationTolerance = 10;
  Ref<TriggerEmitter> wandTipTrigger;
  Ref<Object> wandNormal, wandExploded, wandShattered, flameEffect;
  List<Ref<Object>> smokeEffects, shatterDebris;
  Ref<Object> wandTipPosition, triangleTarget, circleTarget, squareTarget;
  Sound wandShatterSFX, symbolPlaceSFX, wandExplodeSFX, wandIgniteSFX;
  FIELDS(Level91WizardStage, triangleDragger, circleDragger, squareDragger, starDraggers,
         squareRotator, requiredRotationAngle, rotationTolerance, wandTipTrigger, wandNormal,
         wandExploded, wandShattered, flameEffect, smokeEffects, shatterDebris, wandTipPosition,
         triangleTarget, circleTarget, squareTarget, wandShatterSFX, symbolPlaceSFX, wandExplodeSFX,
         wandIgniteSFX)

  std::vector<Vec3> _shatterDebrisInitialPositions;
  // Each flag goes by reference to HandleSymbolPlaced, which sets it as the piece is accepted,
  // before its snap has ended.
  bool _trianglePlaced = false, _circlePlaced = false, _squarePlaced = false;
  // The verdict on the last reported angle only: turning on past a diagonal takes it back.
  bool _squareRotated = false;
  // Set once the wand explodes or shatters: the square's touches then turn and drag nothing.
  bool _wandLost = false;

  void Prepare() override {
    _trianglePlaced = _circlePlaced = _squarePlaced = _squareRotated = false;
    flameEffect->Hide();
    for (const auto& smoke : smokeEffects) smoke->Hide();
    wandExploded->Hide();
    wandShattered->Hide();
    // Angle 0 agrees with _squareRotated being false: it lies 45 degrees from the nearest default
    // diagonal, outside the tolerance of 10.
    squareDragger->SetLocalAngles({0, 0, 0});
    // Cleared before refilling, so that entry i stays the place of shatterDebris[i] if Prepare
    // runs again. The places have to be read here, because HandleStarMistake later moves the
    // pieces to the tip.
    _shatterDebrisInitialPositions.clear();
    for (const auto& piece : shatterDebris) {
      _shatterDebrisInitialPositions.push_back(piece->Position());
      piece->Hide();
    }
    merrowAnimator->PlayAnimation("WizardIdle");
  }

  void Setup() override {
    On(squareRotator->onRotate, [this](float angle) { OnSquareRotated(angle); });
    On(squareRotator->onPress, [this] { OnRotatorPress(); });
    On(squareRotator->onRelease, [this] { OnRotatorRelease(); });
    On(squareDragger->onDragStarted, [this] { OnDraggerStarted(); });
    On(squareDragger->onDragEnded, [this] { OnDraggerEnded(); });
    On(wandTipTrigger->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSymbolDroppedOnWand(other); });
    triangleDragger->Activate();
    circleDragger->Activate();
    squareRotator->Activate();
    squareDragger->Deactivate();
    for (const auto& star : starDraggers) star->Activate();
    // Let go beside the wand, a piece wags on its way home.
    for (const auto& piece : {triangleDragger, circleDragger, squareDragger})
      RefuseWhenDroppedInVain(*this, piece);
    for (const auto& star : starDraggers) RefuseWhenDroppedInVain(*this, star);
  }

  // The square's touches take turns: one turns it, the next drags it.
  bool SquareIsFree() const { return !_squarePlaced && !_wandLost; }
  void OnRotatorPress() {
    if (!SquareIsFree()) return;
    squareRotator->Activate();
    squareDragger->Deactivate();
  }
  // Letting go arms the dragger whatever angle was reached; a wrong angle is judged only at the
  // wand.
  void OnRotatorRelease() {
    if (!SquareIsFree()) return;
    squareRotator->Deactivate();
    squareDragger->Activate();
  }
  void OnDraggerStarted() {
    squareDragger->Activate();
    squareRotator->Deactivate();
  }
  void OnDraggerEnded() {
    // The hand-back to turning waits 0.1 seconds and then looks again. By then the square may be
    // placed, the wand lost or a new drag begun, and in each case the rotator must stay off.
    WaitAndDo(0.1f, [this] {
      if (!SquareIsFree() || squareDragger->IsDragging() || !squareDragger->IsActive()) return;
      squareDragger->Deactivate();
      squareRotator->Activate();
    });
  }

  void OnSquareRotated(float angle) {
    // fmod keeps the sign, so a negative angle is lifted by 360. For example, -50 becomes 310,
    // which is 5 from 315 and passes, while 20 is 25 from 45 and fails.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    const float r = requiredRotationAngle;
    _squareRotated = false;
    // A square looks the same after each quarter turn, so with the default angle 45, 225, 315 and
    // 135 all count as a diamond.
    for (const float diagonal : {r, r + 180, 360 - r, 180 - r})
      if (std::abs(a - diagonal) <= rotationTolerance) _squareRotated = true;
  }

  void OnSymbolDroppedOnWand(const Ref<Collider>& other) {
    const auto dragger = DraggedOf(other);
    if (!dragger || _wandLost) return;
    if (std::ranges::find(starDraggers, dragger) != starDraggers.end()) {
      HandleStarMistake(dragger);
    } else if (dragger == squareDragger) {
      if (_squareRotated) {
        HandleSymbolPlaced(dragger, _squarePlaced);
      } else {
        HandleUnrotatedSquareMistake(dragger);
      }
    } else if (dragger == triangleDragger) {
      HandleSymbolPlaced(dragger, _trianglePlaced);
    } else if (dragger == circleDragger) {
      HandleSymbolPlaced(dragger, _circlePlaced);
    }
  }

  void HandleSymbolPlaced(const Ref<Dragger>& dragger, bool& placed) {
    // A placed piece may enter the trigger again while it slides to its hollow; that entry must
    // not replay the sound or start a second snap.
    if (placed) return;
    placed = true;
    Play(symbolPlaceSFX);
    dragger->Deactivate();
    // A placed square turns no more, or its next touch would hand it back to the dragging.
    if (dragger == squareDragger) squareRotator->Deactivate();
    RegisterTween(SnapDraggerToTarget(dragger, GetTargetForDragger(dragger), 0.3f, Ease::OutBack));
    // Checked as the last piece is accepted, in any order of placing, so the flame shows while
    // that piece is still in its 0.3 second snap.
    if (_trianglePlaced && _circlePlaced && _squarePlaced) HandleSuccess();
  }

  Ref<Object> GetTargetForDragger(const Ref<Dragger>& dragger) const {
    if (dragger == triangleDragger) return triangleTarget;
    if (dragger == circleDragger) return circleTarget;
    if (dragger == squareDragger) return squareTarget;
    return wandTipPosition;
  }

  // Into the target's hands, taking on its pose: the diamond's hollow is turned as a diamond is.
  Tween SnapDraggerToTarget(const Ref<Dragger>& dragger, const Ref<Object>& target, float duration,
                            Ease ease) {
    const auto thing = dragger->GetObject();
    thing->SetParent(target);
    // As the target's child, the piece reaches the target's own pose at local position zero, angle
    // 0 and scale 1. The parent is set before the tweens are built, because their end values are
    // local to it.
    return Sequence()
        .Join(LocalMove(thing, Vec3(), duration).SetEase(ease))
        .Join(LocalRotate(thing, 0, duration).SetEase(ease))
        .Join(ScaleTo(thing, 1, duration).SetEase(ease));
  }

  void HandleSuccess() {
    DisableInputs();
    Play(wandIgniteSFX);
    flameEffect->Show();
    merrowAnimator->PlayAnimation("WizardHappy");
    // The half second outlasts the 0.3 second snap, so the last piece is seated before the stage
    // completes.
    RegisterTween(Sequence().Wait(0.5f).Call([this] { Complete(0.5f); }));
  }

  void StopAllPieces() {
    // A hand-over still waiting in OnDraggerEnded reads this flag and leaves the rotator off.
    _wandLost = true;
    for (const auto& dragger : {triangleDragger, circleDragger, squareDragger})
      dragger->Deactivate();
    squareRotator->Deactivate();
    for (const auto& star : starDraggers) star->Deactivate();
  }

  void HandleUnrotatedSquareMistake(const Ref<Dragger>& square) {
    StopAllPieces();
    // The square still flies to its own hollow, and only then is it hidden and the wand swapped.
    // The mistake follows 0.3 seconds later, about 0.5 after the drop.
    RegisterTween(
        Sequence()
            .Append(SnapDraggerToTarget(square, GetTargetForDragger(square), 0.2f, Ease::OutQuad))
            .Call([this, square] {
              square->GetObject()->Hide();
              Play(wandExplodeSFX);
              ReplaceWith(wandNormal, wandExploded);
              for (const auto& smoke : smokeEffects) smoke->Show();
              merrowAnimator->PlayAnimation("WizardExplode");
            })
            .Wait(0.3f)
            .Call([this] { Mistake(1, 1.5f); }));
  }

  void HandleStarMistake(const Ref<Dragger>& star) {
    StopAllPieces();
    // A star has no hollow, so it goes to the bare tip. This loss is reported as mistake 2, the
    // unturned square as mistake 1.
    RegisterTween(
        Sequence()
            .Append(SnapDraggerToTarget(star, wandTipPosition, 0.2f, Ease::OutQuad))
            .Call([this, star] {
              star->GetObject()->Hide();
              Play(wandShatterSFX);
              ReplaceWith(wandNormal, wandShattered);
              // The pieces burst from the tip and fall where they lie in the scene.
              for (size_t i = 0; i < shatterDebris.size(); ++i) {
                const auto& piece = shatterDebris[i];
                piece->SetPosition(wandTipPosition->Position());
                piece->Show();
                Move(piece, _shatterDebrisInitialPositions[i], 0.5f).SetEase(Ease::OutQuad);
              }
              merrowAnimator->PlayAnimation("WizardDropWand");
            })
            .Wait(0.3f)
            .Call([this] { Mistake(2, 1.5f); }));
  }

  void OnDeactivate() override {
    Level91WizardStage::OnDeactivate();
    KillCachedTweens();
  }
};

REGISTER_COMPONENT(Level91Stage1);

}  // namespace pondero
