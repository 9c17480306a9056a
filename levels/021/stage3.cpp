#include "levels/021/railway_stage.h"
#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// The knife is too blunt for four and the tree too thin: let the train see off the bears, and the
// dynamite see off the train.
class Level21Stage3 : public Level21RailwayStage {
  static constexpr auto kAxe = "CustomTag1", kKnife = "CustomTag2", kDynamite = "CustomTag3",
                        kDeer = "CustomTag4", kTrain = "CustomTag9";
  static constexpr int kKnifeUses = 2;

  List<Ref<Character>> _men;
  Ref<Character> _bear1, _bear2;
  List<Ref<TriggerEmitter>> _menTrigger;
  List<Ref<Toucher>> _menToucher;
  Ref<TriggerEmitter> _tree, _sun, _train, _deerTrigger, _fallenTreeTrigger;
  Ref<Object> _fallenTree, _fallenTree2, _animatedAxe, _burningDynamite, _explosion, _animBear1,
      _animBear2, _deer2, _wreck, _bear1Target, _bear2Target, _trainTarget2, _menTarget2,
      _attackTarget1, _attackTarget2, _deerHome;
  List<Ref<Object>> _animatedKnives, _ropes, _menTarget;
  Ref<Dragger> _knifeDragger, _dynamiteDragger;
  Sound treeCreakCrackFellSFX, cartoonPunchSFX, knifeCutSFX, igniteFireStartSFX, bombExplosionSFX;
  FIELDS(Level21RailwayStage, _men, _bear1, _bear2, _menTrigger, _menToucher, _tree, _sun, _train,
         _deerTrigger, _fallenTreeTrigger, _fallenTree, _fallenTree2, _animatedAxe,
         _burningDynamite, _explosion, _animBear1, _animBear2, _deer2, _wreck, _bear1Target,
         _bear2Target, _trainTarget2, _menTarget2, _attackTarget1, _attackTarget2, _deerHome,
         _animatedKnives, _ropes, _menTarget, _knifeDragger, _dynamiteDragger,
         treeCreakCrackFellSFX, cartoonPunchSFX, knifeCutSFX, igniteFireStartSFX, bombExplosionSFX)

  bool _isBurning = false, _isTreeFallen = false, _isBlown = false, _bearGone = false;
  bool _dynamiteOverSun = false;
  // The train has set off for the men: it sweeps off the track every one of them.
  bool _sweeping = false;
  int _knifeUsed = 0;

  void Prepare() override {
    for (auto man : _men) man->PlayAnimation("ManIScared");
    for (auto bear : {_bear1, _bear2}) bear->PlayAnimation("BearIdle");
  }

  void Setup() override {
    OnEnter(_tree, kAxe, [this](Ref<Collider> axe) { StartRoutine(Fell(axe)); });
    OnEnter(_fallenTreeTrigger, kTrain, [this] {
      Spin(_fallenTreeTrigger, 2, 360);
      Mistake(1);
    });
    OnEnter(_sun, kDynamite, [this] {
      Play(igniteFireStartSFX);
      _burningDynamite->Show();
      _isBurning = true;
    });
    // Unlit, the dynamite only wags when it is let go on the train, as anywhere else: carried
    // past the train on its way to the sun, it keeps still.
    OnDraggedInto(_train, kDynamite, [this] {
      if (IsPlaying() && _isBurning) BlowUpTrain();
    });
    OnEnter(_deerTrigger, kDeer, [this](Ref<Collider> deer) { StartRoutine(LureBears(deer)); });
    for (int i = 0; i < _menTrigger.Count(); ++i) {
      OnDraggedInto(_menTrigger[i], kKnife, [this, i] { StartRoutine(Free(i)); });
      On(_menToucher[i]->onPress, [this, i] {
        if (_ropes[i]->IsActiveSelf()) Wriggle(_men[i], maleWorriedScaredSFX);
      });
    }
    // Let go on the sun, the dynamite has been lit there.
    TrackOver(*this, _sun, ColliderOf(_dynamiteDragger), _dynamiteOverSun);
    RefuseDropsInVain([this](const Ref<Dragger>& thing) {
      return thing != _dynamiteDragger || !_dynamiteOverSun;
    });
  }

  Routine Fell(Ref<Object> axe) {
    _isTreeFallen = true;
    ReplaceWith(axe, _animatedAxe);
    co_await Delay(1);
    Play(treeCreakCrackFellSFX);
    ReplaceWith(_tree, _fallenTree);
  }

  void BlowUpTrain() {
    Play(bombExplosionSFX);
    _timeUp = _isBlown = true;
    _explosion->SetX(_train->Position().x);
    ReplaceWith(_dynamiteDragger, _explosion);
    _train->Hide();
    if (_bearGone) {
      StartRoutine(Celebrate());
      return;
    }
    Attack(_bear1, _attackTarget1);
    Attack(_bear2, _attackTarget2);
    Mistake(1, 1);
  }

  // What is left of the train settles on the track, and the four hop off it, ropes and all cast
  // off: also those that the train had already begun to sweep away. Bears that the train was still
  // on its way to strike are flung off by it as it blows up.
  Routine Celebrate() {
    Complete(1.5f);
    if (_bear1->IsActiveSelf()) FlingBears();
    for (int i = 0; i < _men.Count(); ++i) {
      KillTweens(_men[i]);
      LocalRotate(_men[i], Vec3{}, 0.2f);
      _ropes[i]->Hide();
    }
    _wreck->SetX(_explosion->Position().x);
    co_await Delay(0.3f);
    _wreck->Show();
    FadeAll(_explosion, 0, 0.4f);
    for (int i = 0; i < _men.Count(); ++i) {
      _men[i]->PlayAnimation("ManSaved");
      MoveTo(_men[i], _menTarget[i], 0.8f);
    }
  }

  Routine LureBears(Ref<Object> deer) {
    Play(cartoonBearAngryMaleSFX);
    _stopTime = true;
    ReplaceWith(deer, _deer2);
    MoveTo(_bear1, _bear1Target, 1);
    co_await MoveTo(_bear2, _bear2Target, 1);
    if (!IsPlaying()) co_return;
    _bearGone = true;
    _targetTime += 4;
    Play(trainHornSFX);
    co_await MoveTo(_train, _trainTarget2, 0.5f);
    _stopTime = false;
    FlingBears();
  }

  void FlingBears() {
    Play(cartoonPunchSFX);
    ReplaceWith(_bear1, _animBear1);
    ReplaceWith(_bear2, _animBear2);
    // Its work done, the deer bounds back to where it grazed.
    Jump(_deer2, _deerHome->Position(), 0.5f, 2, 1);
  }

  Routine Free(int man) {
    Play(knifeCutSFX);
    _menTrigger[man]->Deactivate();
    ++_knifeUsed;
    _knifeDragger->CancelDrag();
    _knifeDragger->Hide();
    _knifeDragger->ResetPosition();
    _animatedKnives[man]->Show();
    co_await Delay(1);
    if (_knifeUsed < kKnifeUses) _knifeDragger->Show();
    _men[man]->PlayAnimation("ManRelieved");
    _ropes[man]->Hide();
    // Freed as the train comes, he is swept away with the others rather than walk off the track.
    if (!_sweeping) MoveTo(_men[man], _menTarget[man], 1);
  }

  void OnTimeUp() override {
    if (_isTreeFallen) ReplaceWith(_fallenTree->Child(0), _fallenTree2);
    const auto engine = _train->Get<Sprite>();
    engine->sortingLayer = "AfterDefault";
    engine->order = 50;
    Play(trainHornSFX);
    MoveTo(_train, _trainTarget, 1).OnComplete([this] { Play(cartoonPunchSFX); });
    WaitAndDo(0.25f, [this] {
      if (!_isBlown) StartRoutine(MoveMenOut());
    });
  }

  Routine MoveMenOut() {
    _sweeping = true;
    for (int i = 0; i < _men.Count(); ++i) {
      _menTrigger[i]->Deactivate();
      co_await Delay(0.03f);
      Spin(_men[i], 0.5f);
      MoveTo(_men[i], _menTarget2, 1);
    }
    if (IsPlaying()) Mistake(1, 1.5f);
  }
};

REGISTER_COMPONENT(Level21Stage3);

}  // namespace pondero
