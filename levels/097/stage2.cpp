#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/sorting.h"
#include "game/libs/tasks/coroutine_manager.h"
#include "levels/097/draw_order.h"

namespace pondero {

// Rolf, swiped, runs on until he bumps into something: a zombie he knocks down, a wall or a crate
// stops him, a hole swallows him. The two crates can be dragged to where he should stop.
class Level97Stage2 : public Stage {
  static constexpr auto HUNTER_IDLE_ANIM_STATE = "RolfIdle", HUNTER_WALK_ANIM_STATE = "RolfWalk",
                        HUNTER_FALLS_ANIM_STATE = "RolfFalls",
                        ZOMBIE_WALK_ANIM_STATE = "ZombieWalk",
                        ZOMBIE_DIES_ANIM_STATE = "ZombieDies";
  // How far from what he bumps into Rolf's middle stops: half his width.
  static constexpr float kStopShort = 0.3f;
  // How far a zombie he runs into falls on.
  static constexpr float kKnockBack = 0.5f;

  Ref<Character> _hunterAnimatorController;
  List<Ref<Character>> _zombieAnimatorControllers;
  Ref<Dragger> _block1Dragger, _block2Dragger;
  Ref<Rigidbody> _block1Rigidbody2D, _block2Rigidbody2D;
  Ref<Sprite> _block1SpriteRenderer, _block2SpriteRenderer;
  Ref<Swiper> _hunterSwiper;
  Ref<Rigidbody> _hunterRigidbody2D;
  Ref<Collider> _hunterCollider2D;
  Ref<SortingGroup> _hunterSortingGroup;
  Sound stageStartSFX, rolfRunSFX, zombieFallSFX, rolfFallSFX;
  FIELDS(Stage, _hunterAnimatorController, _zombieAnimatorControllers, _block1Dragger,
         _block2Dragger, _block1Rigidbody2D, _block2Rigidbody2D, _block1SpriteRenderer,
         _block2SpriteRenderer, _hunterSwiper, _hunterRigidbody2D, _hunterCollider2D,
         _hunterSortingGroup, stageStartSFX, rolfRunSFX, zombieFallSFX, rolfFallSFX)

  int _numberOfZombiesKilled = 0;
  Vec2 _hunterMoveDirection;
  List<Physics::CastHit> _raycastHit2Ds;

  void Prepare() override {
    Physics::SetGravity({0, 0});
    _hunterAnimatorController->PlayAnimation(HUNTER_IDLE_ANIM_STATE);
    _hunterSortingGroup->order = level97::GetAdjustedSortingOrder(_hunterSwiper->Position());
    for (const auto& zombie : _zombieAnimatorControllers) {
      zombie->PlayAnimation(ZOMBIE_WALK_ANIM_STATE);
      zombie->GetInParent<SortingGroup>()->order =
          level97::GetAdjustedSortingOrder(zombie->GetInParent<Rigidbody>()->Position());
    }
    _block1SpriteRenderer->order = level97::GetAdjustedSortingOrder(_block1Dragger->Position());
    _block2SpriteRenderer->order = level97::GetAdjustedSortingOrder(_block2Dragger->Position());
  }

  void Setup() override {
    Play(stageStartSFX);
    FollowWhenDragged(_block1Dragger, _block1Rigidbody2D, _block1SpriteRenderer);
    FollowWhenDragged(_block2Dragger, _block2Rigidbody2D, _block2SpriteRenderer);
    const Vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i)
      On(_hunterSwiper->swipeOptions[i].onSwiped,
         [this, direction = directions[i]] { OnHunterSwipe(direction); });
  }

  // In the hand a crate is solid, so walls, zombies and Rolf stop it.
  void FollowWhenDragged(const Ref<Dragger>& dragger, const Ref<Rigidbody>& body,
                         const Ref<Sprite>& sprite) {
    On(dragger->onDragStarted, [body] { body->type = BodyType::Dynamic; });
    On(dragger->onDragEnded, [body] { body->type = BodyType::Kinematic; });
    On(dragger->onDrag,
       [body, sprite] { sprite->order = level97::GetAdjustedSortingOrder(body->Position()); });
  }

  void OnHunterSwipe(Vec2 direction) {
    _raycastHit2Ds = Physics::Cast(_hunterCollider2D, direction, 1000);
    StartRoutine(HunterSwipeCoroutine(direction));
  }

  Routine HunterSwipeCoroutine(Vec2 direction) {
    const Guid callerId = DisableInputs();
    // The yard is walled all round, but should the way be open or end at a stranger, he stays.
    const auto hit =
        _raycastHit2Ds.empty() ? std::nullopt : std::optional<Physics::CastHit>(_raycastHit2Ds[0]);
    if (!hit || !hit->collider) {
      EnableInputs(callerId);
      co_return;
    }
    co_await MoveCoroutine(direction, hit->point);
    const auto thing = hit->collider->GetObject();
    if (hit->collider->HasTag("CustomTag1")) {
      _hunterAnimatorController->PlayAnimation(HUNTER_IDLE_ANIM_STATE);
      const auto zombie = thing->GetInChildren<Character>();
      Play(zombieFallSFX);
      zombie->PlayAnimation(ZOMBIE_DIES_ANIM_STATE);
      const float fall = FallRoom(hit->collider, _hunterMoveDirection);
      co_await LocalMoveBy(thing, Vec3(_hunterMoveDirection * fall), 0.25f).SetEase(Ease::OutQuad);
      zombie->DisableAnimator();
      // Each stays where it fell, knocked out, and stops nobody any more.
      hit->collider->SetEnabled(false);
      if (++_numberOfZombiesKilled == _zombieAnimatorControllers.Count()) {
        Complete(0);
      } else {
        EnableInputs(callerId);
      }
    } else if (hit->collider->HasTag("CustomTag3")) {
      Play(rolfFallSFX);
      _hunterAnimatorController->PlayAnimation(HUNTER_FALLS_ANIM_STATE);
      // Moved to a place, a body keeps no velocity of its own: he tips on the way he ran.
      const Vec2 velocity = _hunterRigidbody2D->velocity;
      const Vec2 way = velocity.Length() <= 0.00001f ? _hunterMoveDirection : velocity.Normalized();
      _hunterRigidbody2D->SetEnabled(false);
      co_await LocalMoveBy(_hunterRigidbody2D, Vec3(way * 0.5f), 0.25f).SetEase(Ease::OutQuad);
      Mistake(0, 0);
    } else {
      // A wall, a crate, or anything else he bumps into stops him.
      _hunterAnimatorController->PlayAnimation(HUNTER_IDLE_ANIM_STATE);
      _hunterSortingGroup->order = level97::GetAdjustedSortingOrder(_hunterRigidbody2D->Position());
      EnableInputs(callerId);
    }
  }

  // A zombie knocked down falls on by half a step, or up to the wall, crate or hole behind him.
  float FallRoom(const Ref<Collider>& zombie, Vec2 direction) const {
    constexpr float kStep = 0.05f, kSkin = 0.02f;
    const Box body = zombie->Bounds().Grown(-kSkin);
    float room = 0;
    while (room + kStep <= kKnockBack + 0.001f) {
      const Vec2 shift = direction * (room + kStep);
      const bool blocked =
          std::ranges::any_of(Physics::OverlapBox({body.min + shift, body.max + shift}),
                              [&](const Ref<Collider>& other) {
                                return other != zombie && !other->isTrigger &&
                                       other->GetObject() != _hunterRigidbody2D->GetObject();
                              });
      if (blocked) break;
      room += kStep;
    }
    return room;
  }

  Routine MoveCoroutine(Vec2 direction, Vec2 p) {
    const bool isHorizontal = direction == Vec2(1, 0) || direction == Vec2(-1, 0);
    _hunterMoveDirection = direction;
    const Vec2 start = _hunterRigidbody2D->Position();
    const Vec2 destination =
        isHorizontal ? Vec2(direction.x > 0 ? p.x - kStopShort : p.x + kStopShort, start.y)
                     : Vec2(start.x, direction.y > 0 ? p.y - kStopShort : p.y + kStopShort);
    if ((destination - start).Length() < kStopShort) co_return;
    if (isHorizontal)
      _hunterAnimatorController->SetLocalAngles({0, direction.x > 0 ? 180.0f : 0.0f, 0});
    Play(rolfRunSFX);
    _hunterAnimatorController->PlayAnimation(HUNTER_WALK_ANIM_STATE);
    const float seconds = 0.5f * (destination - Vec2(_hunterRigidbody2D->Position())).Length();
    co_await CoroutineManager::LerpCoroutine(
        [this, start, destination](float t) {
          _hunterRigidbody2D->MovePosition(start +
                                           (destination - start) * std::clamp(t, 0.0f, 1.0f));
        },
        {}, {}, {}, seconds, true);
  }
};

REGISTER_COMPONENT(Level97Stage2);

}  // namespace pondero
