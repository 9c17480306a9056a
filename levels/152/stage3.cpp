#include "levels/152/kettle_stage.h"

namespace pondero {

// The plug is taped in. The bomb is the answer after all, but on the fuse box.
class Level152Stage3 : public Level152BombStage {
  Ref<Object> _blastExplosion2, _dirts, _electricBoxHintAnchor;
  FIELDS(Level152BombStage, _blastExplosion2, _dirts, _electricBoxHintAnchor)

  void Setup() override {
    Level152BombStage::Setup();
    OnTouches(_bombTrigger, kElectricBox, [this] { return ElectricBoxBombCoroutine(); });
  }

  void ShowHint() override {
    if (_bombDragger->IsActiveInHierarchy())
      HintDrag(_bombDragger->Position(), _electricBoxHintAnchor->Position());
  }

  Routine ElectricBoxBombCoroutine() {
    co_await Detonate(_blastExplosion2);
    ScaleTo(_blastExplosion2, 0, 0.2f);
    _dirts->Show();
    CalmDown();
  }
};

REGISTER_COMPONENT(Level152Stage3);

}  // namespace pondero
