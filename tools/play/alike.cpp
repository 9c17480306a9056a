/*
 * Compares tags first, then sprites by image name, or else animators by rig and looks.
 */
#include "tools/play/alike.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"

namespace pondero::play {

bool AreAlike(const Ref<Object>& one, const Ref<Object>& other) {
  if (one->Tag() != other->Tag()) return false;
  const Ref<Sprite> a = one->Get<Sprite>(), b = other->Get<Sprite>();
  // Two sprites settle it: without an image they are unlike, whatever their animators.
  if (a && b) return a->image && a->image.Name() == b->image.Name();
  const Ref<Animator> c = one->Get<Animator>(), d = other->Get<Animator>();
  return c && d && c->character.rig && c->character.rig == d->character.rig &&
         c->character.looks == d->character.looks;
}

}  // namespace pondero::play
