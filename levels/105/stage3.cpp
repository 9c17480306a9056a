#include "levels/105/tap_stage.h"

namespace pondero {

// Four animals drawn at any size: the mouse is the smallest whatever its picture.
// Tapped, it shrinks to the size it really is beside the others.
class Level105Stage3 final : public Level105TapStage {
  void Answered(const Ref<Object>& answer) override {
    const auto drawn = answer->Find("drawn");
    ScaleTo(drawn, drawn->Scale() * 0.3f, 0.6f).SetEase(Ease::InOutQuad);
  }
};

REGISTER_COMPONENT(Level105Stage3);

}  // namespace pondero
