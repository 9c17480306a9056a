#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/sorting.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Zombies stand on a grid, and three units may each be dropped on a free cell once: the agent
// fires one bullet to each side, the hunter an arrow up his column, and the bomb blows up its own
// cell. A bullet stops at the first zombie; the arrow flies on through all in its way.
class Level93Stage3 : public Stage {
 public:
  struct CellInfo {
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    bool IsOccupied = false;
    RECORD_FIELDS(TriggerEmitter)
  };
  struct ZombieInfo {
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Character> CharacterAnimatorController;
    RECORD_FIELDS(TriggerEmitter, CharacterAnimatorController)
  };

 private:
  static constexpr auto AGENT_IDLE_ANIM_STATE = "AgentIdle",
                        AGENT_SHOOTS_ANIM_STATE = "AgentShoots",
                        AGENT_GETS_HIT_ANIM_STATE = "AgentGetsHit",
                        HUNTER_IDLE_ANIM_STATE = "RolfIdle",
                        HUNTER_GETS_HIT_ANIM_STATE = "RolfGetsHit",
                        ZOMBIE_IDLE_ANIM_STATE = "ZombieIdle",
                        ZOMBIE_DIES_ANIM_STATE = "ZombieDies",
                        ZOMBIE_HITS_ANIM_STATE = "ZombieHits";
  static constexpr float kKnockBackSeconds = 1, kFadeSeconds = 0.25f;

  Ref<Character> _agentAnimatorController, _hunterAnimatorController;
  Ref<Dragger> _agentDragger, _hunterDragger, _bombDragger;
  List<CellInfo> _cellInfos;
  List<ZombieInfo> _zombieInfos;
  Ref<Object> _bullet, _arrow;
  Ref<Object> _bulletSpawnPointLeft, _bulletSpawnPointRight, _arrowSpawnPoint;
  Ref<Object> _container, _explosion;
  Sound zombieDeathSFX, arrowShootSFX, gunShootSFX, explosionSFX;
  FIELDS(Stage, _agentAnimatorController, _hunterAnimatorController, _agentDragger, _hunterDragger,
         _bombDragger, _cellInfos, _zombieInfos, _bullet, _arrow, _bulletSpawnPointLeft,
         _bulletSpawnPointRight, _arrowSpawnPoint, _container, _explosion, zombieDeathSFX,
         arrowShootSFX, gunShootSFX, explosionSFX)

  List<Ref<Collider>> _colliders;
  int _zombieKillCount = 0;
  bool _isAgentDragged = false, _areAgentBulletsDestroyed = false;
  // The agent's two bullets, each until it hits a zombie: his shots are spent only once both are.
  List<Ref<Object>> _flyingBullets;
  bool _isHunterDragged = false, _isHunterArrowDestroyed = false;
  bool _isBombDragged = false, _isStageCompleted = false;

  void Prepare() override {
    _explosion->Hide();
    _agentAnimatorController->PlayAnimation(AGENT_IDLE_ANIM_STATE);
    _hunterAnimatorController->PlayAnimation(HUNTER_IDLE_ANIM_STATE);
    for (const auto& zombie : _zombieInfos)
      zombie.CharacterAnimatorController->PlayAnimation(ZOMBIE_IDLE_ANIM_STATE);
  }

  void Setup() override {
    On(_agentDragger->onDragEnded, [this] { OnAgentDragEnded(); });
    On(_hunterDragger->onDragEnded, [this] { OnHunterDragEnded(); });
    On(_bombDragger->onDragEnded, [this] { OnBombDragEnded(); });
    // Let go off the grid, or on a square already taken, a helper wags on its way back.
    for (const auto& unit : {_agentDragger, _hunterDragger, _bombDragger})
      RefuseWhenDroppedInVain(*this, unit);
    for (int i = 0; i < _zombieInfos.Count(); ++i)
      On(_zombieInfos[i].TriggerEmitter->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { OnAnythingHitToAnyZombie(i, other); });
  }

  // The free cell nearest the unit's middle among those it lies over, and the unit set down in
  // it; or none, and the unit goes on as its dragger lets it.
  CellInfo* HandleObjectPlacement(const Ref<Dragger>& dragger) {
    const auto unit = dragger->Get<Collider>();
    _colliders = Physics::OverlapCollider(unit);
    List<Ref<Collider>> cells;
    for (const auto& c : _colliders)
      if (c->HasTag("CustomTag1")) cells.push_back(c);
    const Vec3 from = unit->Position();
    std::ranges::stable_sort(
        cells, {}, [from](const Ref<Collider>& c) { return (c->Position() - from).Length(); });
    for (const auto& c : cells) {
      const auto emitter = c->Get<TriggerEmitter>();
      for (auto& cell : _cellInfos) {
        if (cell.TriggerEmitter != emitter || cell.IsOccupied) continue;
        const auto at = cell.TriggerEmitter->Position();
        dragger->SetPosition({at.x, at.y, 0});
        dragger->Deactivate();
        dragger->CancelResetPositionAnimation();
        cell.IsOccupied = true;
        return &cell;
      }
    }
    return nullptr;
  }

  // The zombie standing in the cell, from what the unit lay over. One already falling (its trigger
  // is off) is no longer there: else a bomb dropped on it would count it dead a second time.
  Ref<Collider> ZombieIn(const CellInfo& cell) const {
    const auto at = cell.TriggerEmitter->Position();
    for (const auto& c : _colliders) {
      if (!c->HasTag("CustomTag4") || (c->Position() - at).Length() >= 0.1f) continue;
      const auto emitter = c->Get<TriggerEmitter>();
      if (!emitter || emitter->IsActive()) return c;
    }
    return {};
  }

  void OnAgentDragEnded() {
    const auto cell = HandleObjectPlacement(_agentDragger);
    if (!cell) return;
    if (const auto zombie = ZombieIn(*cell)) {
      StartRoutine(GetDizzyCoroutine(_agentAnimatorController, AGENT_GETS_HIT_ANIM_STATE, zombie));
    } else {
      StartRoutine(ShootCoroutine());
    }
  }

  Routine ShootCoroutine() {
    _isAgentDragged = true;
    const float length =
        _agentAnimatorController->PlayAnimationAndGetLength(AGENT_SHOOTS_ANIM_STATE);
    WaitAndDo(length, [this] { _agentAnimatorController->PlayAnimation(AGENT_IDLE_ANIM_STATE); });
    co_await Delay(0.1f);
    Play(gunShootSFX);
    const auto left = Shoot(_bullet, _bulletSpawnPointLeft, {0, 180, 0}, {-3, 0});
    const auto right = Shoot(_bullet, _bulletSpawnPointRight, {0, 0, 0}, {3, 0});
    _flyingBullets = {left, right};
    WaitAndDo(1.5f, [this, left, right] {
      if (left) Destroy(left);
      if (right) Destroy(right);
      _flyingBullets.clear();
      _areAgentBulletsDestroyed = true;
      HandCompleteAndMistake(0);
    });
  }

  Ref<Object> Shoot(const Ref<Object>& shot, const Ref<Object>& from, Vec3 angles, Vec2 velocity) {
    const auto copy = CloneHidden(shot, _container);
    copy->SetPosition(from->Position());
    copy->SetAngles(angles);
    copy->GetInChildren<Rigidbody>(Inactive::Include)->velocity = velocity;
    copy->Show();
    return copy;
  }

  Routine GetDizzyCoroutine(Ref<Character> unit, std::string_view hitState, Ref<Collider> zombie) {
    DisableInputs();
    co_await ZombieHitsCoroutine(zombie);
    co_await Delay(unit->PlayAnimationAndGetLength(hitState));
    Mistake(0, 0);
  }

  Task<> ZombieHitsCoroutine(Ref<Collider> zombie) {
    const auto emitter = zombie->Get<TriggerEmitter>();
    const auto info = std::ranges::find_if(
        _zombieInfos, [&](const ZombieInfo& z) { return z.TriggerEmitter == emitter; });
    if (info == _zombieInfos.end()) co_return;
    const auto animator = info->CharacterAnimatorController;
    const auto group = animator->GetInChildren<SortingGroup>();
    const int order = group ? group->order : 0;
    if (group) group->order = 40;
    co_await Delay(animator->PlayAnimationAndGetLength(ZOMBIE_HITS_ANIM_STATE));
    if (group) group->order = order;
  }

  void OnHunterDragEnded() {
    const auto cell = HandleObjectPlacement(_hunterDragger);
    if (!cell) return;
    if (const auto zombie = ZombieIn(*cell)) {
      StartRoutine(
          GetDizzyCoroutine(_hunterAnimatorController, HUNTER_GETS_HIT_ANIM_STATE, zombie));
      return;
    }
    _isHunterDragged = true;
    Play(arrowShootSFX);
    const auto arrow = Shoot(_arrow, _arrowSpawnPoint, {0, 0, 0}, {0, 3});
    WaitAndDo(1.5f, [this, arrow] {
      if (arrow) Destroy(arrow);
      _isHunterArrowDestroyed = true;
      HandCompleteAndMistake(0);
    });
  }

  void OnBombDragEnded() {
    const auto cell = HandleObjectPlacement(_bombDragger);
    if (!cell) return;
    _isBombDragged = true;
    _bombDragger->GetObject()->Hide();
    Vec3 blastAt = cell->TriggerEmitter->Position();
    float extraDelay = 0;
    if (const auto zombie = ZombieIn(*cell)) {
      Play(zombieDeathSFX);
      zombie->GetObject()->Hide();
      ++_zombieKillCount;
      blastAt = zombie->Position();
      extraDelay = 1;
    }
    HandCompleteAndMistake(extraDelay);
    Play(explosionSFX);
    _explosion->SetPosition(blastAt);
    _explosion->SetScale(0);
    _explosion->Show();
    Sequence()
        .Append(ScaleTo(_explosion, 1, 0.5f).SetEase(Ease::OutQuad))
        .Wait(0.25f)
        .Append(Fade(_explosion->GetInChildren<Sprite>(), 0, 0.25f));
    Shake(_container, 1, 0.2f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
  }

  void OnAnythingHitToAnyZombie(int index, const Ref<Collider>& other) {
    const auto& zombie = _zombieInfos[index];
    const auto root = zombie.TriggerEmitter->GetObject();
    const auto body = other->GetInParent<Rigidbody>();
    const Vec2 velocity = body ? body->velocity : Vec2{};
    const Vec2 direction = velocity.Length() <= 0.00001f ? Vec2{} : velocity / velocity.Length();
    TweenSequence knockBack;
    if (other->HasTag("CustomTag2")) {
      Play(zombieDeathSFX);
      const auto bullet = other->GetObject();
      std::erase_if(_flyingBullets, [&](const Ref<Object>& flying) {
        return !flying || bullet == flying || bullet->IsInside(flying);
      });
      Destroy(bullet);
      _areAgentBulletsDestroyed = _flyingBullets.empty();
      zombie.TriggerEmitter->Deactivate();
      zombie.CharacterAnimatorController->PlayAnimation(ZOMBIE_DIES_ANIM_STATE);
      const float d = direction.x;
      knockBack =
          Sequence()
              .Append(LocalMoveX(root, root->LocalPosition().x + d, kKnockBackSeconds))
              .Join(LocalRotate(root, Vec3{0, 0, d <= 0 ? 45.f : 315.f}, kKnockBackSeconds));
    } else if (other->HasTag("CustomTag3")) {
      Play(zombieDeathSFX);
      zombie.TriggerEmitter->Deactivate();
      zombie.CharacterAnimatorController->PlayAnimation(ZOMBIE_DIES_ANIM_STATE);
      const float d = direction.y;
      // A zombie turned about its upright axis falls the other way.
      const bool facesRight = !IsTurnedAround(zombie.CharacterAnimatorController->GetObject());
      knockBack =
          Sequence()
              .Append(LocalMoveY(root, root->LocalPosition().y + d, kKnockBackSeconds))
              .Join(LocalRotate(root, Vec3{0, 0, facesRight ? 315.f : 45.f}, kKnockBackSeconds));
    } else {
      return;
    }
    // It fades as part of its fall, which has nothing to call back: a win decided meanwhile by
    // another zombie's fall ends the stage's callbacks, and would leave this one lying at the
    // edge of the yard. Only its hiding, once faded, is a callback.
    const auto animator = zombie.CharacterAnimatorController;
    knockBack.Append(FadeAll(animator, 0, kFadeSeconds));
    DelayedCall(kKnockBackSeconds + kFadeSeconds, [animator, root] {
      animator->DisableAnimator();
      root->Hide();
    });
    ++_zombieKillCount;
    HandCompleteAndMistake(0);
  }

  // Whether its local turn, as a quaternion (about z, then x, then y), has a positive y.
  static bool IsTurnedAround(const Ref<Object>& object) {
    const Vec3 a = object->LocalAngles() * (kDegToRad / 2);
    return std::cos(a.z) * std::sin(a.y) * std::cos(a.x) -
               std::cos(a.y) * std::sin(a.x) * std::sin(a.z) >
           0;
  }

  void HandCompleteAndMistake(float extraDelay) {
    if (_isStageCompleted) return;
    if (_zombieKillCount >= _zombieInfos.Count()) {
      _isStageCompleted = true;
      Complete(extraDelay + 1);
    } else if (_isAgentDragged && _areAgentBulletsDestroyed && _isHunterDragged &&
               _isHunterArrowDestroyed && _isBombDragged) {
      Mistake(0, extraDelay);
    }
  }
};

REGISTER_COMPONENT(Level93Stage3);

}  // namespace pondero
