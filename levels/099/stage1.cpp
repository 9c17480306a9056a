/*
 * Setup wires three inputs, and each leads to one outcome: the snapped drive completes the stage,
 * while the ink button and the loose sheet each report a mistake and play out a gag. Prepare hides
 * the three props that the handlers show later. The gags are chained by fixed delays and by the
 * length of an animation, so a change to one timing has to be checked against the steps that
 * overlap it.
 */
#include "engine/render/sorting.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// John needs a printout. The flash drive in the printer's port prints it; the ink button squirts
// at him, and the loose paper fed in is thrown back at his head.
class Level99Stage1 : public Stage {
  static constexpr auto JOHN_IDLE_ANIM_STATE = "JohnIdle", JOHN_HIT_ANIM_STATE = "JohnHit",
                        JOHN_HAPPY_ANIM_STATE = "JohnHappy", JOHN_INK_ANIM_STATE = "JohnInk",
                        JOHN_PAPER_FALL_ANIM_STATE = "JohnPaperFall",
                        JOHN_UNCONSCIOUS_ANIM_STATE = "JohnUnconscious";

  Ref<Character> johnMcZibbo;
  Ref<TriggerEmitter> printerTriggerEmitter;
  Ref<Dragger> paperDragger;
  Ref<Snapper> flashDriveSnapper;
  Ref<Toucher> inkButtonToucher;
  Ref<Object> ink, paperTrash, paperPrinted;
  Ref<SortingGroup> armSortingGroup;
  Ref<Object> johnPrinterPosition, paperTrashHitPosition, paperTrashEndPosition;
  Sound stageStartSFX, printerOutputSFX, inkSquirtSFX, manHappySFX;
  FIELDS(Stage, johnMcZibbo, printerTriggerEmitter, paperDragger, flashDriveSnapper,
         inkButtonToucher, ink, paperTrash, paperPrinted, armSortingGroup, johnPrinterPosition,
         paperTrashHitPosition, paperTrashEndPosition, stageStartSFX, printerOutputSFX,
         inkSquirtSFX, manHappySFX)

  void Prepare() override {
    johnMcZibbo->PlayAnimation(JOHN_HIT_ANIM_STATE);
    paperTrash->Hide();
    ink->Hide();
    paperPrinted->Hide();
  }

  void Setup() override {
    Play(stageStartSFX);
    On(flashDriveSnapper->onSnapped, [this] { OnFlashDriveSnapped(); });
    On(inkButtonToucher->onPress, [this] { OnInkButtonPressed(); });
    // Fed in by hand: let go beyond the printer, the sheet slides home past the slot untouched.
    On(printerTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == paperDragger->GetObject() && paperDragger->IsDragging())
        OnPaperDragged();
    });
    RefuseWhenDroppedInVain(*this, paperDragger);
    RefuseWhenDroppedInVain(*this, flashDriveSnapper->GetDragger());
  }

  void OnFlashDriveSnapped() {
    flashDriveSnapper->Get<Sprite>()->order = 1;
    Play(printerOutputSFX);
    paperPrinted->Show();
    ScaleTo(paperPrinted, 0.5f, 1).From(0);
    // The one-second wait matches the time the printed sheet takes to grow, so John cheers once it
    // is fully out. The joined move and scale then share the next second, which makes Duration() 1
    // + 1 = 2. Reading it from the sequence keeps the completion in step when these timings
    // change.
    const auto walk = Sequence()
                          .Wait(1)
                          .Call([this] {
                            Play(manHappySFX);
                            johnMcZibbo->PlayAnimation(JOHN_HAPPY_ANIM_STATE);
                          })
                          .Append(Move(johnMcZibbo, johnPrinterPosition, 1))
                          .Join(ScaleTo(johnMcZibbo, johnPrinterPosition->Scale(), 1));
    Complete(walk.Duration());
  }

  void OnInkButtonPressed() {
    Play(inkSquirtSFX);
    ink->Show();
    ScaleY(ink, 1, 0.25f).From(0);
    johnMcZibbo->PlayAnimation(JOHN_IDLE_ANIM_STATE);
    // The ink reaches full height after 0.25 s, so John stays in his idle pose for another 0.2 s
    // before he reacts.
    WaitAndDo(0.45f, [this] { johnMcZibbo->PlayAnimation(JOHN_INK_ANIM_STATE); });
    Mistake(0, 1);
  }

  void OnPaperDragged() {
    paperDragger->Deactivate();
    paperDragger->GetObject()->Hide();
    Mistake(0, 2);
    // The crumpled sheet is a separate object that appears half a second after the real one
    // vanishes. ThrowBack starts 0.45 s into its 0.65 s flight, 0.95 s after the sheet was taken.
    // With the OutCubic ease it has covered about 97% of the way by then, so the bounce begins
    // practically at the hit position.
    WaitAndDo(0.5f, [this] {
      paperTrash->Show();
      Move(paperTrash, paperTrashHitPosition, 0.65f).SetEase(Ease::OutCubic);
      WaitAndDo(0.45f, [this] { ThrowBack(); });
    });
  }

  // The ball of paper bounces off his head onto the floor, and down he goes.
  void ThrowBack() {
    WaitAndDo(0.25f, [this] { paperTrash->Get<Sprite>()->order = 1; });
    Move(paperTrash, paperTrashEndPosition, 0.75f).SetEase(Ease::InQuad).OnComplete([this] {
      paperTrash->Hide();
    });
    // The clip's own length times both the half-unit slide to the left and the switch to the
    // unconscious pose, so a longer or shorter clip needs no other change here.
    const float length = johnMcZibbo->PlayAnimationAndGetLength(JOHN_PAPER_FALL_ANIM_STATE);
    MoveX(johnMcZibbo, johnMcZibbo->Position().x - 0.5f, length);
    armSortingGroup->SetEnabled(false);
    WaitAndDo(length, [this] { johnMcZibbo->PlayAnimation(JOHN_UNCONSCIOUS_ANIM_STATE); });
  }
};

REGISTER_COMPONENT(Level99Stage1);

}  // namespace pondero
