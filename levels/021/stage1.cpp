/*
 * Runs a stage won by two acts in either order: an axe on the tree and the bear put in the train.
 * Fell and Board each set their flag and then call CheckWin, which goes on when both are set. When
 * the base class runs out of time, OnTimeUp punishes the act left undone, the tree first.
 */
#include "levels/021/railway_stage.h"

namespace pondero {

// A felled tree stops the train, and the train takes the bear off his hands.
class Level21Stage1 : public Level21RailwayStage {
  static constexpr auto kAxe = "CustomTag1", kBear = "CustomTag2";

  Ref<Character> _man, _bear;
  Ref<Object> _bearInTrain, _fallenTree, _animatedaxe, _bearTarget, _manTarget;
  Ref<TriggerEmitter> _tree, _train;
  Ref<Toucher> _manToucher;
  Sound cartoonPunchSFX, treeCreakCrackFellSFX, cartoonBearFunnyLaughSFX;
  FIELDS(Level21RailwayStage, _man, _bear, _bearInTrain, _fallenTree, _animatedaxe, _bearTarget,
         _manTarget, _tree, _train, _manToucher, cartoonPunchSFX, treeCreakCrackFellSFX,
         cartoonBearFunnyLaughSFX)

  bool _inTrain = false, _isCut = false;

  void Prepare() override {
    _man->PlayAnimation("ManScared");
    _bear->PlayAnimation("BearIdle");
  }

  void Setup() override {
    OnEnter(_tree, kAxe, [this](Ref<Collider> axe) { StartRoutine(Fell(axe)); });
    OnEnter(_train, kBear, [this] {
      if (IsPlaying()) Board();
    });
    On(_manToucher->onPress, [this] { Wriggle(_man, maleWorriedScaredSFX); });
    RefuseDropsInVain();
  }

  // The train backs off with its passenger, and the man sees that he is safe.
  void CheckWin() {
    if (!_inTrain || !_isCut || !IsPlaying()) return;
    _man->PlayAnimation("ManSaved");
    // Slowly enough to be seen taking the bear away.
    LocalMoveX(_train, -4.6f, 2.4f).SetEase(Ease::InQuad);
    Complete(1);
  }

  // The axe is taken by value because the coroutine outlives the handler's argument across
  // co_await.
  Routine Fell(Ref<Object> axe) {
    // Set before the wait, so time running out mid-chop is not punished for the tree. With the
    // bear aboard and the axe in at 9.5, OnTimeUp does nothing at 10 and CheckWin wins at 10.5.
    _isCut = true;
    ReplaceWith(axe, _animatedaxe);
    co_await Delay(1);
    Play(treeCreakCrackFellSFX);
    ReplaceWith(_tree, _fallenTree);
    _animatedaxe->Hide();
    CheckWin();
  }

  void Board() {
    Play(cartoonBearFunnyLaughSFX);
    _inTrain = true;
    ReplaceWith(_bear, _bearInTrain);
    CheckWin();
  }

  void OnTimeUp() override {
    if (!_isCut) {
      Play(trainHornSFX);
      MoveTo(_train, _trainTarget, 0.5f).OnComplete([this] {
        Play(cartoonPunchSFX);
        Spin(_man, 2);
        MoveTo(_man, _manTarget, 2);
      });
      Mistake(1, 1.5f);
    } else if (!_inTrain) {
      Play(cartoonBearAngryMaleSFX);
      // A drag during the attack would compete with the move.
      _bear->Get<Dragger>()->Deactivate();
      Attack(_bear, _bearTarget);
      Mistake(2, 1);
    }
  }
};

REGISTER_COMPONENT(Level21Stage1);

}  // namespace pondero
