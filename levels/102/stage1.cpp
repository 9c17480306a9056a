#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The door's keyhole lacks its top half, which lies on the floor: put back, the key fits and
// opens the door. The key fits the briefcase too, and what springs out of it is a snake.
class Level102Stage1 : public Stage {
  Ref<Dragger> keyDragger;
  Ref<Snapper> topHalfkeyholeSnapper;
  Ref<TriggerEmitter> keyholeTrigger, caseTrigger;
  Ref<Object> caseClosed, caseOpen;
  Ref<Sprite> snake;
  Ref<Object> doorOpen, keyDoorStartPosition, keyDoorEndPosition, keyCaseOpeningStartPosition,
      keyCaseOpeningEndPosition, keyCaseStartPosition, keyCaseEndPosition, snakeStartPosition,
      snakeEndPosition;
  Ref<Toucher> lockedDoor;
  List<Ref<Object>> screws, screwHoles;
  Sound popSFX, unlockKeySFX, briefcaseOpenSFX, snakeRattleSFX, doorOpenSFX;
  FIELDS(Stage, keyDragger, topHalfkeyholeSnapper, keyholeTrigger, caseTrigger, caseClosed,
         caseOpen, snake, doorOpen, keyDoorStartPosition, keyDoorEndPosition,
         keyCaseOpeningStartPosition, keyCaseOpeningEndPosition, keyCaseStartPosition,
         keyCaseEndPosition, snakeStartPosition, snakeEndPosition, lockedDoor, screws, screwHoles,
         popSFX, unlockKeySFX, briefcaseOpenSFX, snakeRattleSFX, doorOpenSFX)

  bool isKeyholeSnapped = false;

  void Setup() override {
    On(topHalfkeyholeSnapper->onSnapped, [this] {
      isKeyholeSnapped = true;
      ScrewBackIn();
    });
    On(keyholeTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnKeyhole(other); });
    On(caseTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnCaseLock(other); });
    // Half a keyhole takes no key: let go there, or anywhere else, the key wags on its way home,
    // as does the loose half let go away from its place. The shut door only rattles.
    RefuseWhenDroppedInVain(*this, keyDragger);
    RefuseWhenDroppedInVain(*this, topHalfkeyholeSnapper->GetDragger());
    On(lockedDoor->onClick, [this] {
      if (IsPlaying()) Refuse(lockedDoor);
    });
  }

  // Put back, the top half takes its two screws from the floor, so that none lie there unused.
  void ScrewBackIn() {
    for (int i = 0; i < std::min(screws.Count(), screwHoles.Count()); ++i)
      Sequence()
          .Append(Move(screws[i], screwHoles[i]->Position(), 0.4f))
          .Join(Rotate(screws[i], 0, 0.4f))
          .Append(RotateBy(screws[i], 720, 0.3f))
          .Join(ScaleTo(screws[i], 0, 0.3f));
  }

  // Only the key in the hand: let go elsewhere, it slides home past the locks and opens none.
  bool IsKey(const Ref<Collider>& other) const {
    return IsPlaying() && other->GetObject() == keyDragger->GetObject() && keyDragger->IsDragging();
  }

  void SetKeyMasked(bool masked) {
    keyDragger->Get<Sprite>()->mask = masked ? MaskInteraction::Inside : MaskInteraction::None;
  }

  void OnKeyhole(const Ref<Collider>& other) {
    if (!IsKey(other) || !isKeyholeSnapped) return;
    keyDragger->CancelDrag(false);
    // In, with the key turned as it goes; the door's face hides the part that has gone in.
    const auto unlock = Sequence()
                            .Append(Move(keyDragger, keyDoorStartPosition->Position(), 0.5f))
                            .Join(Rotate(keyDragger, keyDoorEndPosition, 0.2f))
                            .Call([this] { SetKeyMasked(true); })
                            .Append(Move(keyDragger, keyDoorEndPosition->Position(), 0.5f))
                            .Append(Jiggle())
                            .Call([this] {
                              Play(popSFX);
                              Play(unlockKeySFX);
                              keyholeTrigger->GetObject()->Hide();
                              doorOpen->Show();
                              // It stays in the lock, which swings round with the door.
                              keyDragger->GetObject()->Hide();
                            });
    Play(doorOpenSFX);
    Complete(unlock.Duration());
  }

  void OnCaseLock(const Ref<Collider>& other) {
    if (!IsKey(other)) return;
    keyDragger->CancelDrag(false);
    const auto open =
        Sequence()
            .Append(Move(keyDragger, keyCaseOpeningStartPosition->Position(), 0.5f))
            .Join(Rotate(keyDragger, keyCaseOpeningStartPosition, 0.5f))
            .Call([this] { SetKeyMasked(true); })
            .Wait(0.2f)
            .Append(Move(keyDragger, keyCaseOpeningEndPosition->Position(), 0.5f))
            .Append(Jiggle())
            .Call([this] {
              Play(briefcaseOpenSFX);
              Play(snakeRattleSFX);
              caseClosed->Hide();
              caseOpen->Show();
              snake->SetPosition(snakeStartPosition->Position());
              snake->Show();
              SetKeyMasked(false);
            })
            .Append(Move(keyDragger, keyCaseStartPosition->Position(), 1))
            // The snake springs up in front of the case and knocks the key back into it.
            .Call([this] {
              snake->order = 55;
              SetKeyMasked(true);
            })
            .Append(Move(keyDragger, keyCaseEndPosition->Position(), 0.5f))
            .Join(ScaleTo(keyDragger, Vec3{-0.4f, 0.4f, 1}, 0.5f))
            .Join(Move(snake, snakeEndPosition->Position(), 0.5f).SetEase(Ease::OutBounce))
            .Join(ScaleTo(snake, Vec3{0.55f, 0.55f, 1}, 0.5f))
            .Append(Move(snake, snakeStartPosition->Position(), 0.5f))
            .Join(ScaleTo(snake, Vec3{0.5f, 0.5f, 1}, 0.5f));
    Mistake(0, open.Duration() - 1);
  }

  // The key turns in the lock, which takes a little working.
  Tween Jiggle() {
    return Shake(keyDragger, 0.5f, 0.05f, {.vibrato = 10, .randomness = 90, .fadeOut = true});
  }
};

REGISTER_COMPONENT(Level102Stage1);

}  // namespace pondero
