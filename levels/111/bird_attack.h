#pragma once

#include "levels/kit/stage.h"

// The bird of level 111, which the player may drag onto the man in every stage: it flies at him,
// pecks, and he lets go.
namespace pondero {

struct Level111Bird {
  Ref<Character> bird;
  Ref<Dragger> dragger;
  Ref<Object> attackTarget;
  Sound flapSFX;
};

struct Level111BirdAttackStyle {
  // Turns to face the man on the way in, and back on the way home.
  bool turns = false;
  // Flies by its local position to the target's place in the world: the bird and its parents
  // stand at the origin unscaled, where the two agree.
  bool local = false;
  // From the start of the attack to the bird's flying off again.
  float returnAfter = 1.5f;
};

// Only the bird that the player is dragging attacks; one on its way home passes by.
bool Level111IsBirdAttack(const Level111Bird& bird, const Ref<Collider>& other);

// Takes the bird from the player, flies it at the man and pecks, then flies it home.
void Level111BirdAttack(Stage& stage, const Level111Bird& bird, Level111BirdAttackStyle style);

}  // namespace pondero
