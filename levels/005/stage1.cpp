#include "levels/005/hair_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Neither a hat nor paint is hair. The lumberjack's own chainsaw brings down a head of leaves.
class Level5Stage1 : public Level5HairStage {
  static constexpr auto kHat = "CustomTag1", kBrush = "CustomTag2", kChainsaw = "CustomTag3",
                        kLeafHair = "CustomTag4";

  Ref<Character> lumberjackCharacter;
  Ref<TriggerEmitter> treeTriggerEmitter;
  Ref<Dragger> hatDragger, brushDragger, chainsawDragger;
  Ref<Toucher> lumberjackBeardToucher;
  Ref<Object> cloud, rain, hatPlaceholder, leafHair, cutPoint, brushHeadStart, brushHeadEnd;
  List<Ref<Object>> leaves;
  Sound paintWetBrushSFX, maleHappyLaughMockSFX, distantThunderSFX, rainQuickSFX, popSFX;
  Sound yowMaleAngryYellSFX, chainsawCutSFX, heyProtestMaleAngrySFX;
  FIELDS(Level5HairStage, lumberjackCharacter, treeTriggerEmitter, hatDragger, brushDragger,
         chainsawDragger, lumberjackBeardToucher, cloud, rain, hatPlaceholder, leafHair, cutPoint,
         brushHeadStart, brushHeadEnd, leaves, paintWetBrushSFX, maleHappyLaughMockSFX,
         distantThunderSFX, rainQuickSFX, popSFX, yowMaleAngryYellSFX, chainsawCutSFX,
         heyProtestMaleAngrySFX)

  SoundHandle _rainSound;
  Tween _flinch;

  void Prepare() override {
    manCharacter->PlayAnimation("ManIdle");
    lumberjackCharacter->PlayAnimation("LumberjackLaughs");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {hatDragger, brushDragger, chainsawDragger})
      RefuseWhenDroppedInVain(*this, thing);
    OnDraggedInto(manTriggerEmitter, kHat, [this] { StartRoutine(HandleHat()); });
    OnDraggedInto(manTriggerEmitter, kBrush, [this] { HandleBrush(); });
    OnEnter(manTriggerEmitter, kLeafHair, [this] { HandleLeaf(); });
    OnDraggedInto(treeTriggerEmitter, kChainsaw, [this] { HandleChainsaw(); });
    On(chainsawDragger->onDragStarted, [this] { SetChainsawTaken(true); });
    On(chainsawDragger->onPositionReset, [this] { SetChainsawTaken(false); });
    On(lumberjackBeardToucher->onPress, [this] { GuardBeard(); });
    StartStage();
  }

  void StartStage() { ShowFoliage(false); }

  // His beard is his own and stays on his chin: a tug only gets a protest.
  void GuardBeard() {
    if (_flinch.IsActive()) return;
    Play(heyProtestMaleAngrySFX);
    _flinch = Shake(lumberjackCharacter, 0.35f, {0.06f, 0}, {.vibrato = 25});
  }

  void ShowFoliage(bool shown) {
    leafHair->SetActive(shown);
    for (const auto& leaf : leaves) leaf->SetActive(shown);
  }

  void SetChainsawTaken(bool taken) {
    lumberjackCharacter->PlayAnimation(taken ? "LumberjackCurious" : "LumberjackLaughs");
    chainsawDragger->Get<Sprite>()->SetEnabled(taken);
  }

  Routine HandleHat() {
    Play(popSFX);
    hatDragger->CancelDrag(true);
    ReplaceWith(hatDragger, hatPlaceholder);
    Mistake(1, 1);
    co_await Delay(1);
    Play(yowMaleAngryYellSFX);
    hatPlaceholder->Hide();
    lumberjackCharacter->PlayAnimation("LumberjackLaughs");
    co_await Delay(manCharacter->PlayAnimationAndGetLength("ManHat"));
    manCharacter->PlayAnimation("ManIdle");
    hatDragger->Show();
  }

  void HandleBrush() {
    Play(paintWetBrushSFX);
    const TweenSequence gag = Stroke(brushDragger, {brushHeadStart, brushHeadEnd, 1});
    gag.Call([this] { manCharacter->PlayAnimation("ManHairPaint"); });
    gag.Wait(1).Call([this] { ShowCloud(); });
    gag.Wait(1).Call([this] {
      lumberjackCharacter->PlayAnimation("LumberjackLaughs");
      manCharacter->PlayAnimation("ManPaintLeaks");
    });
    // The stage starts again, so he may stand there dripping until it does.
    gag.Wait(1).Call([this] { _rainSound.Stop(); });
    Mistake(0, gag.Duration());
  }

  void ShowCloud() {
    Play(distantThunderSFX);
    cloud->Show();
    MoveX(cloud, -1.26f, 1);
    _rainSound = Play(rainQuickSFX);
    rain->Show();
  }

  // The cut brings the leaves down on his head: neither hat nor paint may get there first.
  void HandleChainsaw() {
    DisableInputs();
    Play(chainsawCutSFX);
    treeTriggerEmitter->Deactivate();  // or each stroke of the saw would begin another cut
    chainsawDragger->Deactivate();
    chainsawDragger->CancelResetPositionAnimation();
    chainsawDragger->SetPosition(cutPoint->Position());
    MoveBy(chainsawDragger, {0.5f, 0}, 0.25f).SetLoops(6, LoopType::Yoyo).OnComplete([this] {
      chainsawDragger->ResetPosition();
    });
    ShowFoliage(true);
  }

  void HandleLeaf() {
    if (!IsPlaying()) return;
    Play(popSFX);
    Play(maleHappyLaughMockSFX);
    manCharacter->PlayAnimation("ManSmile");
    // He stands with his chainsaw in hand now, so the one still sawing at the tree goes.
    chainsawDragger->Get<Sprite>()->SetEnabled(false);
    lumberjackCharacter->PlayAnimation("LumberjackIdle");
    Complete(1);
  }
};

REGISTER_COMPONENT(Level5Stage1);

}  // namespace pondero
