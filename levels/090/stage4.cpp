#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A monkey in the way of a wolf, two spiders and a car, which come on a clock. Three bananas:
// one sends it up to hang from the branch, one brings it down, one lays it flat, and lying flat is
// the only way to let the car pass over it.
class Level90Stage4 : public Stage {
  static constexpr auto kJumpBanana = "CustomTag1", kDownBanana = "CustomTag2",
                        kLieBanana = "CustomTag3", kSpider = "CustomTag4", kRunner = "CustomTag5",
                        kSpider2 = "CustomTag6";
  // Won, how far past the flat monkey the car stands: clear of his tail, inside the card.
  static constexpr float kCarPast = 1.02f;

  Ref<Character> _wolfAnim, _monkeyAnim, _spiderAnim, _spiderAnim2;
  Ref<Object> _car, _hit, _bananaInHand, _moveTarget, _jumpPos, _groundPos, _spiderTarget;
  Ref<TriggerEmitter> _monkeyTrigger;
  // Won, the prints of what ran over him.
  OptionalRef<Object> _tracks;
  // His wish to lie flat under the car, which goes once they have passed.
  OptionalRef<Object> _wish;
  Sound stageStartSFX, obstacleHitSFX, monkeyJumpSFX, monkeyDownSFX, monkeyDuckSFX, wolfEnterSFX,
      spiderEnterSFX, carEnterSFX;
  FIELDS(Stage, _wolfAnim, _monkeyAnim, _spiderAnim, _spiderAnim2, _car, _hit, _bananaInHand,
         _moveTarget, _jumpPos, _groundPos, _spiderTarget, _monkeyTrigger, stageStartSFX,
         obstacleHitSFX, monkeyJumpSFX, monkeyDownSFX, monkeyDuckSFX, wolfEnterSFX, spiderEnterSFX,
         carEnterSFX, _tracks, _wish)

  Ref<Object> _lastBanana;
  float _timer = 0;
  bool _timerActive = true, _first = false, _sec = false, _third = false, _isDucking = false;
  Tween _moveTween, _spiderMove;
  // The monkey's own climb or descent, and the wait before a climb: a banana fed meanwhile
  // stops them, so that the monkey does not end up hanging on the ground or halfway up.
  Tween _monkeyMove;
  RoutineHandle _monkeyWait;
  // Won or hit: what comes after that changes nothing.
  bool _over = false;

  void Prepare() override { _monkeyAnim->PlayAnimation("MonkeyIdle"); }

  void Setup() override {
    Play(stageStartSFX);
    // A banana counts when the player feeds it, not when the last one jumps home past the monkey.
    for (auto* tag : {kJumpBanana, kDownBanana, kLieBanana})
      OnDraggedInto(_monkeyTrigger, tag, [this](Ref<Collider> other) { OnMonkey(other); });
    for (auto* tag : {kSpider, kRunner, kSpider2})
      OnEnter(_monkeyTrigger, tag, [this](Ref<Collider> other) { OnMonkey(other); });
  }

  void Update() override {
    _timer += Time::Delta();
    if (!_timerActive) return;
    if (_timer >= 5 && _timer < 8 && !_first) {
      _first = true;
      Play(wolfEnterSFX);
      _wolfAnim->PlayAnimation("WolfRun");
      _moveTween = RegisterTween(LocalMoveX(_wolfAnim, _moveTarget->LocalPosition().x, 2.0f));
    } else if (_timer >= 8 && !_sec) {
      _sec = true;
      _spiderAnim->Show();
      Play(spiderEnterSFX);
      RegisterRoutine(WaitAndDo(1.0f, [this] { LowerSpider(_spiderAnim); }));
    } else if (_timer >= 12 && !_third) {
      _third = true;
      _spiderAnim->Show();
      Play(carEnterSFX);
      RegisterRoutine(WaitAndDo(1.0f, [this] {
        LowerSpider(_spiderAnim2);
        _moveTween = RegisterTween(LocalMoveX(_car, _moveTarget->LocalPosition().x, 5.0f));
      }));
    }
  }

  void LowerSpider(const Ref<Character>& spider) {
    spider->PlayAnimation("SpiderWalk");
    _spiderMove = RegisterTween(LocalMove(spider, _spiderTarget->LocalPosition(), 3.0f));
  }

  void OnMonkey(const Ref<Collider>& other) {
    if (_over) return;
    if (other->HasTag(kJumpBanana)) {
      EnableBanana(other->GetObject());
      Play(monkeyJumpSFX);
      _monkeyAnim->PlayAnimation("MonkeyJump");
      _isDucking = false;
      _monkeyWait = RegisterRoutine(WaitAndDo(0.2f, [this] {
        _monkeyMove = RegisterTween(LocalMove(_monkeyAnim, _jumpPos->LocalPosition(), 0.5f));
        _monkeyMove.OnComplete([this] { _monkeyAnim->PlayAnimation("MonkeyHang"); });
      }));
    } else if (other->HasTag(kDownBanana)) {
      EnableBanana(other->GetObject());
      Play(monkeyDownSFX);
      _monkeyAnim->PlayAnimation("MonkeyIdle");
      _isDucking = false;
      _monkeyMove = RegisterTween(LocalMove(_monkeyAnim, _groundPos->LocalPosition(), 0.5f));
    } else if (other->HasTag(kLieBanana)) {
      EnableBanana(other->GetObject());
      Play(monkeyDuckSFX);
      _monkeyAnim->PlayAnimation("MonkeyLieDown");
      _monkeyMove = RegisterTween(LocalMove(_monkeyAnim, _groundPos->LocalPosition(), 0.5f));
      _isDucking = true;
    } else if (other->HasTag(kSpider) || other->HasTag(kSpider2)) {
      Hit(_spiderMove);
    } else if (other->HasTag(kRunner)) {
      if (!_isDucking) {
        Hit(_moveTween);
        return;
      }
      _over = true;
      // The way is clear: nothing more comes while the stage closes.
      _timerActive = false;
      if (_tracks) _tracks->Show();
      if (_wish) _wish->Hide();
      // The wolf runs on out of sight, and the car rolls on over him and stands clear past his
      // tail, inside the card; he lies flat on their prints, grinning, the banana eaten.
      _bananaInHand->Hide();
      _monkeyAnim->PlayAnimation("MonkeySafe");
      _moveTween.Kill();
      RegisterTween(LocalMoveX(_wolfAnim, _moveTarget->LocalPosition().x + 2, 0.5f));
      RegisterTween(LocalMoveX(_car, _groundPos->LocalPosition().x + kCarPast, 0.9f));
      Complete(1.0f);
    }
  }

  void Hit(const Tween& obstacle) {
    _over = true;
    Play(obstacleHitSFX);
    _timerActive = false;
    obstacle.Kill();
    _hit->Show();
    Mistake(1, 1.0f);
  }

  void EnableBanana(const Ref<Object>& banana) {
    // The monkey turns to the new banana at once.
    _monkeyWait.Stop();
    _monkeyMove.Kill();
    if (_lastBanana) {
      auto collider = _lastBanana->Get<BoxCollider>();
      collider->SetEnabled(false);
      _lastBanana->Show();
      _lastBanana->Get<Dragger>()->ResetPosition(false, true);
      collider->SetEnabled(true);
    }
    _lastBanana = banana;
    banana->Hide();
    _bananaInHand->Show();
  }
};

REGISTER_COMPONENT(Level90Stage4);

}  // namespace pondero
