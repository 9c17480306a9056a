/*
 * Holds the wolf's reactions that the stages call from their trigger handlers. WolfCheck and
 * PageSideCheck turn a dragged collider into an attack and a mistake, and WolfFlight plays the
 * win. Once WolfFlight has set _isWolfFleeing, all three return at once, so a won stage can't turn
 * into a mistake.
 */
#include "levels/064/wolf_stage.h"

namespace pondero {

// A collider with no Dragger on it or below it counts as not dragged.
bool Level64Stage::IsDraggedWith(const Ref<Collider>& other) {
  const auto dragger = other->GetInChildren<Dragger>();
  return dragger && dragger->IsDragging();
}

void Level64Stage::WolfCheck(const Ref<Collider>& other) {
  // Beaten, the wolf bites no more as he shivers.
  if (_isWolfFleeing) return;
  if (!IsDraggedWith(other) || !(other->HasTag(kBoris) || other->HasTag(kStick))) return;
  Play(wolfAttackSFX);
  _boyAnimationController->PlayAnimation(BOY_ATTACKED_ANIM_STATE);
  _wolfAnimationController->PlayAnimation(WOLF_ATTACKS_ANIM_STATE);
  Mistake(0, 1);
}

void Level64Stage::PageSideCheck(const Ref<Collider>& other, bool withSound) {
  if (_isWolfFleeing) return;
  if (!other->HasTag(kBoris) || !IsDraggedWith(other)) return;
  if (withSound) Play(wolfAttackSFX);
  _boyAnimationController->PlayAnimation(BOY_ATTACKED_ANIM_STATE);
  _wolfAnimationController->PlayAnimation(WOLF_ATTACKS_ANIM_STATE);
  Mistake(0, 1);
}

void Level64Stage::WolfFlight(std::string_view boyHappyState) {
  // The shivering wolf can meet the torch again before he runs.
  if (_isWolfFleeing) return;
  // Set before the shake starts, since the run and Complete come only when the shake is over.
  _isWolfFleeing = true;
  _boyAnimationController->PlayAnimation(boyHappyState);
  _wolfAnimationController->PlayAnimation(WOLF_SCARED_ANIM_STATE);
  Play(wolfScaredSFX);
  Shake(_wolfAnimationController, 1, 0.1f, {.vibrato = 50, .randomness = 90, .fadeOut = true})
      .OnComplete([this] {
        _wolfAnimationController->PlayAnimation(WOLF_RUN_ANIM_STATE);
        _wolfAnimationController->SetAngles({0, 180, 0});
        MoveX(_wolfAnimationController, 4, 0.5f);
        Complete(1);
      });
}

}  // namespace pondero
