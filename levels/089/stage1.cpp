#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Nobody outruns the bull on foot: the runners are drawn on a loose page of their own, and pulled
// away to the left they escape it.
class Level89Stage1 : public Stage {
  static constexpr auto MAN_RUN_ANIM_STATE = "ManRun", MAN2_RUN_ANIM_STATE = "Man2Run",
                        BOY_RUN_ANIM_STATE = "BoyRun", BULL_RUN_ANIM_STATE = "BullRun";
  static constexpr float kTurnedAt = -3, kFarRight = 0.01f;
  // Where a tuft comes round again, how far it runs before it does, and how fast.
  static constexpr float kGrassBack = -3, kGrassRound = 12, kGrassSpeed = 3;

  Ref<Character> manAnimatorController, man2AnimatorController, boyAnimatorController,
      bullAnimatorController;
  Ref<Dragger> pageDragger;
  List<Ref<Object>> grassObjects;
  Sound panicYellSFX, scaredLaughSFX, bullAngrySFX;
  FIELDS(Stage, manAnimatorController, man2AnimatorController, boyAnimatorController,
         bullAnimatorController, pageDragger, grassObjects, panicYellSFX, scaredLaughSFX,
         bullAngrySFX)

  bool _isCompleted = false;

  void Prepare() override {
    manAnimatorController->PlayAnimation(MAN_RUN_ANIM_STATE);
    man2AnimatorController->PlayAnimation(MAN2_RUN_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_RUN_ANIM_STATE);
    bullAnimatorController->PlayAnimation(BULL_RUN_ANIM_STATE);
  }

  void Setup() override {
    _isCompleted = false;
    Play(panicYellSFX);
    Play(scaredLaughSFX);
    On(pageDragger->onDrag, [this] { OnPageDrag(); });
    // Not pulled far enough, the page wags on its way back.
    RefuseWhenDroppedInVain(*this, pageDragger);
    // The field runs past under their feet, each tuft first from where the scene put it and then
    // round again from the far side. One endless run with nothing to call back: the win ends the
    // stage's callbacks, and would leave a tuft standing where its first run had come to.
    for (const Ref<Object>& tuft : grassObjects) {
      const float from = tuft->LocalPosition().x - kGrassBack;
      TweenValue(0, kGrassRound, kGrassRound / kGrassSpeed,
                 [tuft, from](float run) {
                   tuft->SetLocalPosition(tuft->LocalPosition().WithX(
                       kGrassBack + std::fmod(from + run, kGrassRound)));
                 })
          .SetEase(Ease::Linear)
          .SetLoops(kForever)
          .SetTarget(tuft);
    }
  }

  void OnPageDrag() {
    if (_isCompleted) return;
    const auto page = pageDragger->GetObject();
    if (page->Position().x <= kTurnedAt) {
      pageDragger->Deactivate();
      Play(bullAngrySFX);
      LocalMove(page, page->LocalPosition().WithX(-5), 1).SetEase(Ease::OutQuad);
      _isCompleted = true;
      Complete(2);
    }
    // The page does not go the other way.
    if (page->Position().x >= kFarRight) page->SetPosition(page->Position().WithX(kFarRight));
  }
};

REGISTER_COMPONENT(Level89Stage1);

}  // namespace pondero
