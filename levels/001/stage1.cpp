#include "levels/kit/stage.h"

namespace pondero {

// One of the apples is a tomato.
class Level1Stage1 : public Stage {
  Ref<Toucher> correctToucher;
  List<Ref<Toucher>> wrongTouchers;
  FIELDS(Stage, correctToucher, wrongTouchers)

  void Setup() override {
    On(correctToucher->onClick, [this] {
      // Found out, the tomato leaves the shelf in a hurry.
      correctToucher->Deactivate();
      Jump(correctToucher, Vec3(3.6f, -1.4f, 0), 1.2f, 1, 0.9f);
      RotateBy(correctToucher, -320, 0.9f);
      Complete(0.9f);
    });
    for (auto apple : wrongTouchers) {
      On(apple->onClick, [this] { Mistake({.MistakeNo = 1, .RestartStage = false}); });
    }
  }
};

REGISTER_COMPONENT(Level1Stage1);

}  // namespace pondero
