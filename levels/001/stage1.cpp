#include "levels/kit/stage.h"

namespace pondero {

// One of the apples is a tomato.
class Level1Stage1 : public Stage {
  Ref<Toucher> correctToucher;
  List<Ref<Toucher>> wrongTouchers;
  FIELDS(Stage, correctToucher, wrongTouchers)

  void Setup() override {
    On(correctToucher->onClick, [this] { Complete(); });
    for (auto apple : wrongTouchers) {
      On(apple->onClick, [this] { Mistake({.MistakeNo = 1, .RestartStage = false}); });
    }
  }
};

REGISTER_COMPONENT(Level1Stage1);

}  // namespace pondero
