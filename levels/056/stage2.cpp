#include "levels/kit/gags.h"

namespace pondero {

// The man fires a shot a second at the hiding agent. Three shields stop three bullets each; when
// nine are stopped he is out, and a tap sends the agent over to knock him down.
class Level56Stage2 : public Stage {
  Ref<Character> _manAnim, _agentAnim;
  Ref<Toucher> _agent;
  Ref<Object> _agentTarget, _bulletTarget;
  List<Ref<TriggerEmitter>> _shields;
  List<Picture> _brokenShield;
  Ref<TriggerEmitter> _bullet;
  // His cartridge belt and its rounds, the last one first to go.
  OptionalRef<Object> _belt;
  List<Ref<Object>> _rounds;
  // What the agent waits for behind the barrel: the man with his belt empty and his gun dry.
  OptionalRef<Object> _wish;
  float _shootTime = 1;
  int _totalBullets = 9;
  Sound gunShotSFX, woodBreakSFX, thudSFX, swishSFX, punchSFX;
  FIELDS(Stage, _manAnim, _agentAnim, _agent, _agentTarget, _bulletTarget, _shields, _brokenShield,
         _bullet, _shootTime, _totalBullets, gunShotSFX, woodBreakSFX, thudSFX, swishSFX, punchSFX,
         _belt, _rounds, _wish)

  // Where a broken crate comes to rest: on the pavement by the barrel's foot, the first two side
  // by side and the last on top of them, so that the pile stays clear of where the two men meet.
  static constexpr float kPavement = -1.9f;
  static constexpr float kPileX[3] = {-1.1f, -0.25f, -0.67f}, kPileUp[3] = {0, 0, 0.72f};
  int _spent = 0, _fired = 0;

  Vec3 _bulletStartPos;
  // One bullet stops in one crate: crates stacked in its way all feel it in the same frame.
  bool _isInFlight = false, _hasStruck = false;
  float _curTime = 0;
  int _shieldHealth[3] = {0, 0, 0};
  bool _canShoot = true, _canAttack = false;
  Tween _refusal;

  void Prepare() override {
    _bulletStartPos = _bullet->LocalPosition();
    _agentAnim->PlayAnimation("AgentHides");
    _manAnim->PlayAnimation("ManIdle2");
  }

  void Setup() override {
    for (int i = 0; i < 3; ++i) OnEnter(_shields[i], "CustomTag1", [this, i] { Hit(i); });
    On(_agent->onClick, [this] { Attack(); });
    On(_bullet->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag2")) Stopped();
      if (other->HasTag("CustomTag3")) HitTheAgent();
    });
  }

  void Update() override {
    _curTime += Time::Delta();
    if (_curTime < _shootTime || !_canShoot) return;
    _canShoot = false;
    _curTime = 0;
    _bullet->Show();
    _isInFlight = true;
    _hasStruck = false;
    if (_fired < _rounds.Count()) _rounds[_rounds.Count() - 1 - _fired++]->Hide();
    _manAnim->PlayAnimation("ManShoots");
    Play(gunShotSFX);
    WaitAndDo(0.35f, [this] { _manAnim->PlayAnimation("ManIdle2"); });
    LocalMove(_bullet, _bulletTarget->LocalPosition(), 0.5f).OnComplete([this] {
      Reload();
      // A flight that met neither a shield nor the agent still lets the next shot come.
      _curTime = 0;
      _canShoot = true;
    });
  }

  void Reload() {
    _isInFlight = false;
    _bullet->Hide();
    _bullet->SetLocalPosition(_bulletStartPos);
  }

  void Hit(int shield) {
    if (std::exchange(_hasStruck, true)) return;
    const int hits = ++_shieldHealth[shield];
    Play(woodBreakSFX);
    _shields[shield]->Get<Sprite>()->image =
        _brokenShield[std::min(hits, _brokenShield.Count() - 1)];
    if (hits < 3) return;
    _shields[shield]->Deactivate();
    _shields[shield]->Get<Dragger>()->Deactivate();
    _shields[shield]->Get<BoxCollider>()->SetEnabled(false);
    // Spent, the crate drops onto the pavement, behind the two men, rather than hanging in the air.
    const Ref<Object> crate = _shields[shield]->GetObject();
    crate->Get<Sprite>()->order = 1;
    const int slot = std::min(_spent++, 2);
    Vec3 onPile = crate->Position();
    onPile.x += kPileX[slot] - crate->LocalPosition().x;
    onPile.y = kPavement + kPileUp[slot];
    Move(crate, onPile, 0.3f).SetEase(Ease::InQuad);
  }

  void Stopped() {
    if (!std::exchange(_isInFlight, false)) return;
    KillTweens(_bullet);
    _bullet->Hide();
    if (--_totalBullets < 1) {
      // The gun has run dry, as he wished behind his barrel.
      if (_wish) _wish->Hide();
      WaitAndDo(0.5f, [this] { _manAnim->PlayAnimation("ManLose2"); });
      _canAttack = true;
      return;
    }
    Reload();
    _curTime = 0;
    _canShoot = true;
  }

  void HitTheAgent() {
    if (!std::exchange(_isInFlight, false)) return;
    KillTweens(_bullet);
    _curTime = 0;
    _bullet->Hide();
    Play(thudSFX);
    // Hit as he crouches by the card's left edge, he topples out from behind the barrel, not
    // back off the card.
    _agentAnim->flipX = true;
    _agentAnim->PlayAnimation("AgentFalls");
    Mistake(1, 2);
  }

  void Attack() {
    // While the gun still has bullets he stays behind the barrel.
    if (!_canAttack) {
      if (!_refusal.IsActive()) _refusal = Refuse(_agent);
      return;
    }
    _agentAnim->PlayAnimation("AgentRuns");
    Play(swishSFX);
    LocalMove(_agent, _agentTarget->LocalPosition(), 1).OnComplete([this] {
      _agentAnim->PlayAnimation("AgentKnocksOut");
      WaitAndDo(0.25f, [this] {
        Play(punchSFX);
        _manAnim->PlayAnimation("ManFall2");
        // Sitting, he no longer fills the belt's place on his chest.
        if (_belt) _belt->Hide();
        // He crumples where he stood, his outstretched feet still inside the card.
        LocalMoveX(_manAnim, _manAnim->LocalPosition().x - 0.2f, 0.2f);
      });
    });
    Complete(2);
  }
};

REGISTER_COMPONENT(Level56Stage2);

}  // namespace pondero
