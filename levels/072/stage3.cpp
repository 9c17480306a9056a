#include "levels/072/timed_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He has run out of ideas. The drawer holds a tablet, the tablet shows Zibbo, and Zibbo, dropped
// into his opened head, is the idea he needed.
class Level72Stage3 : public Level72Stage {
  Ref<Character> manAnimator;
  Ref<Toucher> deskToucher, tabletToucher;
  Ref<Dragger> headPieceDragger, tarvoZibboDragger;
  Ref<Object> headPieceRef, thought;
  Ref<TriggerEmitter> headTE;
  Sound drawerOpenSFX, headPieceRemoveSFX, tabletOpenSFX, zibboGivenSFX;
  FIELDS(Level72Stage, manAnimator, deskToucher, tabletToucher, headPieceDragger, tarvoZibboDragger,
         headPieceRef, thought, headTE, drawerOpenSFX, headPieceRemoveSFX, tabletOpenSFX,
         zibboGivenSFX)

  bool zibboReady = false;

  void Prepare() override {
    manAnimator->PlayAnimation("ManIdleZibbo");
    StartRoutine(FailCounter());
  }

  void Setup() override {
    On(deskToucher->onClick, [this] { OpenTheDrawer(); });
    On(tabletToucher->onClick, [this] { TurnOnTheTablet(); });
    On(headTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (zibboReady && IsDraggedWithTag(other, "CustomTag2")) TarvoLogoToZibbo();
    });
    On(headTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (IsDraggedWithTag(other, "CustomTag1")) RevealTheZibbo();
    });
    // Let go on the closed head, or anywhere else, Zibbo wags on the way back to the tablet.
    RefuseWhenDroppedInVain(*this, tarvoZibboDragger);
  }

  void OpenTheDrawer() {
    Play(drawerOpenSFX);
    deskToucher->Deactivate();
    DestroyComponent(deskToucher->Get<BoxCollider>());
    ReplaceWith(deskToucher->Child(0), deskToucher->Child(1), false);
    tabletToucher->Activate();
  }

  void TurnOnTheTablet() {
    Play(tabletOpenSFX);
    tabletToucher->Deactivate();
    tarvoZibboDragger->Activate();
    DestroyComponent(tabletToucher->Get<BoxCollider>());
    // Woken, its screen lights up behind the creature.
    const Ref<Object> tablet = tabletToucher->GetObject();
    if (const auto asleep = tablet->Find("asleep")) asleep->Hide();
    if (const auto lit = tablet->Find("lit")) lit->Show();
    Fade(tarvoZibboDragger->Get<Sprite>(), 1, 0.2f);
  }

  void RevealTheZibbo() {
    Play(headPieceRemoveSFX);
    headPieceDragger->Deactivate();
    headPieceDragger->SetParent(headPieceRef);
    LocalMove(headPieceDragger, Vec3{}, 0.2f).OnComplete([this] { zibboReady = true; });
    LocalRotate(headPieceDragger, Vec3{}, 0.2f);
  }

  void TarvoLogoToZibbo() {
    DisableInputs();
    Decided();
    tarvoZibboDragger->Deactivate();
    Sequence().Append(Move(tarvoZibboDragger, headTE->Position(), 0.2f)).Call([this] {
      Play(zibboGivenSFX);
      tarvoZibboDragger->Hide();
      // The idea he was groping for is in his head now.
      thought->Hide();
      manAnimator->PlayAnimation("ManHappy");
      Complete(0.5f);
    });
  }
};

REGISTER_COMPONENT(Level72Stage3);

}  // namespace pondero
