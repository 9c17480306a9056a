/*
 * Walks the zombies to a target and settles the stage by what comes first: a finished walk leads
 * to CheckFail, a finished fall to CheckWin. Whatever enters a zombie's trigger goes to
 * OnZombieHit, where the stage decides what counts as a weapon. The mower takes another path: once
 * fuelled, its blade throws zombies, and Mow completes the stage without CheckWin.
 */
#include "levels/029/zombie_stage.h"

#include <memory>

#include "levels/kit/gags.h"

namespace pondero {

namespace {

constexpr float kWalkSeconds = 12;

}  // namespace

void Level29ZombieStage::Prepare() {
  for (const auto& zombie : _zombies) zombie.Zombie->PlayAnimation("ZombieWalk");
  _man->PlayAnimation("ManIdle");
}

void Level29ZombieStage::Setup() {
  Play(levelStartSFX);
  for (int i = 0; i < _zombies.Count(); ++i) SetupZombieTrigger(i);
  const auto holdPan = [this](bool held) {
    // The pan has two sprites, one on the head and one in the hand, and they must change over
    // together.
    _panOnHead->SetEnabled(!held);
    _panDragSprite->SetEnabled(held);
  };
  On(_pan->onDragStarted, [holdPan] { holdPan(true); });
  On(_pan->onDragEnded, [holdPan] { holdPan(false); });
  for (const Ref<Dragger>& thing : GetAllInChildren<Dragger>(Inactive::Include)) {
    // Each thing has its own count, shared by its two handlers. If _hits was 1 when the drag began
    // and is 2 at the drop, a zombie was struck on the way, and the thing must not wag.
    const auto hitsBefore = std::make_shared<int>(0);
    On(thing->onDragStarted, [this, hitsBefore] { *hitsBefore = _hits; });
    RefuseWhenDroppedInVain(*this, thing, [this, thing, hitsBefore] {
      return _hits == *hitsBefore && RefusesDrop(thing);
    });
  }
}

void Level29ZombieStage::SetupZombieTrigger(int index) {
  On(_zombies[index].Trigger->onTriggerEnter2D, [this, index](Ref<Collider> other) {
    if (!_zombies[index].Defeated) OnZombieHit(_zombies[index], other);
  });
  On(_zombies[index].Zombie->Get<Toucher>()->onPress, [this, index] { ShrugOff(_zombies[index]); });
}

// A bare hand does nothing to a zombie: he groans, shrugs it off and shambles on.
void Level29ZombieStage::ShrugOff(const ZombieData& zombie) {
  // A press during a shrug is ignored, so shakes do not pile up on one another.
  if (!IsPlaying() || zombie.Defeated || _shrug.IsActive()) return;
  Play(zombieAttackSFX);
  _shrug = ShakeRotation(zombie.Zombie, 0.4f, 6, {.vibrato = 12});
}

void Level29ZombieStage::StartWalking(float stagger) {
  float seconds = kWalkSeconds;
  for (auto& zombie : _zombies) {
    zombie.MoveTween =
        LocalMove(zombie.Body(), _target->LocalPosition(), seconds).OnComplete([this] {
          CheckFail();
        });
    // With a stagger of 2, three zombies walk for 12, 14 and 16 seconds; with 0 they all take 12.
    seconds += stagger;
  }
}

void Level29ZombieStage::HitWithBat(ZombieData& zombie, Ref<Object> bat) {
  // A walk left running would reach its end and call CheckFail for a zombie already beaten.
  zombie.MoveTween.Kill();
  // Set before the half-second wait, so that whatever touches him while he still stands is
  // ignored.
  zombie.Defeated = true;
  ++_hits;
  if (zombie.AnimBat) ReplaceWith(bat, zombie.AnimBat);
  WaitAndDo(0.5f, [this, body = zombie.Body()] { RotateZombieDown(body); });
}

void Level29ZombieStage::HitWithPan(ZombieData& zombie) {
  zombie.MoveTween.Kill();
  zombie.Defeated = true;
  ++_hits;
  _pan->Hide();
  RotateZombieDown(zombie.Body());
}

void Level29ZombieStage::RotateZombieDown(Ref<Object> body) {
  body->GetInChildren<Character>()->PlayAnimation("Pause");
  LocalRotate(body, -90, 1).OnComplete([this] { CheckWin(); });
}

void Level29ZombieStage::CheckWin() {
  if (!IsPlaying() || !std::ranges::all_of(_zombies, &ZombieData::Defeated)) return;
  _man->PlayAnimation("ManIdle2");
  Complete();
}

void Level29ZombieStage::CheckFail() {
  if (!IsPlaying()) return;
  Play(zombieAttackSFX);
  for (const auto& zombie : _zombies) zombie.Trigger->Deactivate();
  _man->PlayAnimation("ManCaught");
  Mistake(1, 1);
}

void Level29MowerStage::OnZombieHit(ZombieData& zombie, Ref<Collider> weapon) {
  if (weapon->HasTag(kBat)) {
    // A weapon hidden by its first hit must not fell a second zombie.
    if (weapon->IsActiveInHierarchy()) HitWithBat(zombie, weapon);
  } else if (weapon->HasTag(kPan)) {
    if (weapon->IsActiveInHierarchy()) HitWithPan(zombie);
  } else if (weapon->HasTag(kBlade) && _isCharged) {
    // Defeated is not set on this path; it is the missing trigger that keeps him from being thrown
    // twice.
    zombie.Trigger->Deactivate();
    ++_hits;
    ThrowZombie(zombie.Zombie);
  }
}

void Level29MowerStage::ThrowZombie(Ref<Object> zombie) {
  // One throw stops every walk, so that no other zombie reaches the man while the mower is at
  // work.
  for (auto& other : _zombies) other.MoveTween.Kill();
  RotateBy(zombie, 360, 2);
  LocalMove(zombie, _throwTarget->LocalPosition(), 2);
}

void Level29MowerStage::DriveOff(Ref<Object> mower, Ref<Object> fuel) {
  Play(chainsawWhirrSFX);
  fuel->Hide();
  // Until this is set, OnZombieHit ignores the blade.
  _isCharged = true;
  LocalMove(mower, _mowerTarget->LocalPosition(), 1);
}

void Level29MowerStage::Mow(Ref<Object> mower, Ref<Collider> blade, Ref<Object> fuel) {
  // Zombies who already stand at the blade must meet it anew.
  blade->SetEnabled(false);
  blade->SetEnabled(true);
  DriveOff(mower, fuel);
  _man->PlayAnimation("ManIdle2");
  Complete(1);
}

}  // namespace pondero
