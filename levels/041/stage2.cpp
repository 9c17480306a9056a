/*
 * Decides the stage on a press of the apple: _canEat, set when the dinosaur is snapped into place,
 * sends it to Drop and a win, otherwise to Throw and a mistake. The snap must therefore come
 * before the press.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The apple only falls straight down: the dinosaur must stand under it, mouth open, first.
class Level41Stage2 : public Stage {
  static constexpr auto DINOSAUR_APPLE = "DinosaurApple", DINOSAUR_EATS = "DinosaurEats";
  static constexpr auto DINOSAUR_HURT = "DinosaurHurt";

  Ref<Character> dinosaur;
  Ref<Snapper> snapper;
  Ref<Toucher> apple;
  Ref<Object> wrongAppleTarget;
  Sound levelStartSFX, leavesRustleCrunchSFX, hitSplatSFX, popSFX, chompCartoonEatSFX;
  FIELDS(Stage, dinosaur, snapper, apple, wrongAppleTarget, levelStartSFX, leavesRustleCrunchSFX,
         hitSplatSFX, popSFX, chompCartoonEatSFX)

  bool _canEat = false;
  Ref<Sprite> _appleSprite;

  void Prepare() override { dinosaur->PlayAnimation(DINOSAUR_APPLE); }

  void Setup() override {
    Play(levelStartSFX);
    _appleSprite = apple->Get<Sprite>();
    On(snapper->onSnapped, [this] {
      _canEat = true;
      dinosaur->PlayAnimation(DINOSAUR_EATS);
      Play(popSFX);
    });
    On(apple->onPress, [this] { _canEat ? Drop() : Throw(); });
  }

  void Drop() {
    Complete(0.5f);
    _appleSprite->order = 3;
    MoveY(apple, -0.25f, 0.5f);
    Play(chompCartoonEatSFX);
  }

  // Picked and thrown: it flies to wherever the dinosaur's head is by then.
  void Throw() {
    Mistake(0, 1);
    const Vec3 start = apple->Position();
    // The start is fixed but the target is read anew at every step. From x 2 to a target at x -1,
    // t 0.5 gives 2 + (-3) * 0.5 = 0.5.
    TweenValue(0, 1, 0.5f, [this, start](float t) {
      t = std::clamp(t, 0.f, 1.f);
      apple->SetPosition(start + (wrongAppleTarget->Position() - start) * t);
    }).OnComplete([this] {
      // Made a child of the target, the apple goes along with whatever moves the target from here
      // on.
      apple->SetParent(wrongAppleTarget);
      dinosaur->PlayAnimation(DINOSAUR_HURT);
      Play(hitSplatSFX);
      Play(leavesRustleCrunchSFX);
    });
  }
};

REGISTER_COMPONENT(Level41Stage2);

}  // namespace pondero
