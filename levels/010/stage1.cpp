#include "levels/kit/stage.h"

namespace pondero {

// One of the noodles is the longest: the coiled one.
class Level10Stage1 : public Stage {
  List<Ref<Toucher>> _noodles;
  Ref<Character> _boy;
  Sound slurpyEatingSFX;
  FIELDS(Stage, _noodles, _boy, slurpyEatingSFX)

  void Prepare() override { _boy->PlayAnimation("Man2Idle"); }

  void Setup() override {
    Play(slurpyEatingSFX);
    On(_noodles[0]->onPress, [this] {
      Complete();
      PunchScale(_noodles[0], 1.1f, 0.5f, 1, 0.1f);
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
