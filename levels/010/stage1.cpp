#include "levels/kit/stage.h"

namespace pondero {

// One of the noodles is the longest: the coiled one.
class Level10Stage1 : public Stage {
  List<Ref<Toucher>> _noodles;
  Ref<Character> _boy;
  Ref<Object> _pulled;
  Sound slurpyEatingSFX;
  FIELDS(Stage, _noodles, _boy, _pulled, slurpyEatingSFX)

  void Prepare() override { _boy->PlayAnimation("Man2Idle"); }

  void Setup() override {
    Play(slurpyEatingSFX);
    // Pulled straight, the coil reaches all the way to the boy.
    On(_noodles[0]->onPress, [this] {
      Complete(1);
      ReplaceWith(_noodles[0], _pulled);
      const Ref<Sprite> noodle = _pulled->Get<Sprite>();
      TweenValue(0, 1, 0.7f, [noodle](float share) { noodle->fill = share; });
      _boy->PlayAnimation("cheer");
    });
    for (auto noodle : _noodles | std::views::drop(1)) {
      On(noodle->onPress, [this, noodle] {
        Mistake(1);
        Shake(noodle, 0.5f);
      });
    }
  }
};

REGISTER_COMPONENT(Level10Stage1);

}  // namespace pondero
