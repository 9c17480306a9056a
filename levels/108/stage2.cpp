#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Mummies come down the pyramid at Rolf, who has one arrow. Lined up on the sand in front of him,
// three of them fall to it; a mummy that reaches him is the end.
class Level108Stage2 : public Stage {
  static constexpr auto kMummy = "CustomTag1";

  Sound zombieAttackSFX, maleWorriedSFX, crossbowSFX, zombieDeathSFX;
  Ref<Character> rolfAnimator;
  List<Ref<Dragger>> mummyDraggers;
  Ref<Object> arrow, arrowTarget;
  Ref<TriggerEmitter> arrowTE, rolfTE;
  Ref<Toucher> crossBowToucher;
  float mummyReachDuration = 0;
  FIELDS(Stage, zombieAttackSFX, maleWorriedSFX, crossbowSFX, zombieDeathSFX, rolfAnimator,
         mummyDraggers, arrow, arrowTarget, arrowTE, rolfTE, crossBowToucher, mummyReachDuration)

  float mummyMaxDistance = 0;
  int killedMummyAmount = 0;
  bool mummyAttacked = false, arrowShot = false;
  // A fallen mummy lies still: it counts once, and is neither dragged nor walks again.
  List<Ref<Object>> _fallen;

  void Prepare() override {
    mummyMaxDistance = (mummyDraggers[0]->Position() - rolfAnimator->Position()).Length();
    rolfAnimator->PlayAnimation("RolfArrowIdle");
  }

  void Setup() override {
    Play(zombieAttackSFX);
    On(crossBowToucher->onClick, [this] { ShootAnArrow(); });
    // Only the arrow in flight fells a mummy: one that walks into it in the crossbow walks on.
    On(arrowTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (arrowShot && other->HasTag(kMummy)) MummyDie(other->GetObject());
    });
    On(rolfTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kMummy) && !IsFallen(other->GetObject())) RolfDie();
    });
    for (const auto& mummy : mummyDraggers) {
      On(mummy->onDragStarted, [this, mummy] { OnDragStart(mummy->GetObject()); });
      On(mummy->onDragEnded, [this, mummy] { OnDragEnd(mummy->GetObject()); });
      ZombieCalculateThePath(mummy->GetObject());
    }
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    for (const auto& mummy : mummyDraggers) KillTweens(mummy);
  }

  bool IsFallen(const Ref<Object>& mummy) const {
    return std::ranges::find(_fallen, mummy) != _fallen.end();
  }

  void OnDragStart(const Ref<Object>& mummy) { KillTweens(mummy); }
  void OnDragEnd(const Ref<Object>& mummy) {
    if (!IsFallen(mummy)) ZombieCalculateThePath(mummy);
  }

  // Every mummy walks at the speed that brings the first one to Rolf in the scene's time.
  void ZombieCalculateThePath(const Ref<Object>& mummy) {
    const auto to = rolfAnimator->Position();
    const float distance = (to - mummy->Position()).Length();
    Move(mummy, to, distance / mummyMaxDistance * mummyReachDuration);
  }

  void RolfDie() {
    if (!mummyAttacked) {
      Play(maleWorriedSFX);
      rolfAnimator->PlayAnimation("RolfMummyAttack");
    }
    mummyAttacked = true;
    // Every mummy that gets there reports; once one has, the stage refuses the rest, quietly.
    if (IsPlaying()) Mistake(0, 1.5f);
  }

  // The shot decides the stage: the arrow takes what stands in its way as it leaves.
  void ShootAnArrow() {
    DisableInputs();
    Play(crossbowSFX);
    crossBowToucher->Deactivate();
    arrowShot = true;
    // A mummy that stands over the arrow as it leaves is hit first.
    const auto shaft = arrowTE->Get<Collider>();
    for (const auto& mummy : mummyDraggers)
      if (const auto body = mummy->Get<Collider>(); body && shaft->IsTouching(body))
        MummyDie(mummy->GetObject());
    Move(arrow, arrowTarget->Position(), 1).OnComplete([this] {
      // A mummy may have got to Rolf while the arrow flew; that has decided the stage.
      if (!IsPlaying()) return;
      if (killedMummyAmount >= 3) {
        rolfAnimator->PlayAnimation("RolfSaved");
        Complete(0.01f);
      } else
        Mistake(0, 0);
    });
  }

  void MummyDie(const Ref<Object>& mummy) {
    if (IsFallen(mummy)) return;
    _fallen.push_back(mummy);
    // Switched off in mid-drag, the dragger ends the drag, which would send it walking again.
    if (const auto dragger = mummy->Get<Dragger>()) dragger->Deactivate();
    Play(zombieDeathSFX);
    const int fall = Random::Range(0, 2);
    KillTweens(mummy);
    mummy->Get<Character>()->PlayAnimation(fall == 1 ? "MummyFall" : "MummyFall2");
    ++killedMummyAmount;
  }
};

REGISTER_COMPONENT(Level108Stage2);

}  // namespace pondero
