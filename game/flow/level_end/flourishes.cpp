// Small touches of the level-end screen that play anew each time it is shown.
#include "engine/base/random.h"
#include "engine/ui/ui_tweening.h"
#include "engine/ui/widget.h"
#include "game/core/animation/character_animator_controller.h"

namespace pondero {
namespace {

// Brings its object in after a delay: by fading if it has a CanvasGroup, else by popping up.
class Entrance final : public UiActor {
 public:
  float delay = 0;
  float seconds = 0.4f;
  FIELDS(UiActor, delay, seconds)

  void OnEnable() override {
    const Ref<CanvasGroup> group = Get<CanvasGroup>();
    _tween = group ? Fade(group, 1, seconds) : ScaleTo(this, 1, seconds).SetEase(Ease::OutBack);
    _tween.From(0.f).SetDelay(delay);
  }
  void OnDisable() override { _tween.Kill(); }

 private:
  Tween _tween;
};

// Has the character on its object play one of several states.
class RandomPose final : public Component {
 public:
  List<std::string> states;
  FIELDS(Component, states)

  void OnEnable() override {
    Get<CharacterAnimatorController>()->PlayAnimation(Random::Pick(states));
  }
};

}  // namespace

REGISTER_COMPONENT(Entrance);
REGISTER_COMPONENT(RandomPose);

}  // namespace pondero
