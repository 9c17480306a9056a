#include "levels/152/kettle_stage.h"

namespace pondero {

// The plug is taped in. The bomb is the answer after all, but on the fuse box.
class Level152Stage3 : public Level152BombStage {
  Ref<Object> _blastExplosion2, _dirts, _electricBoxHintAnchor;
  Ref<Toucher> _tapeToucher, _fuseBoxToucher;
  Sound clothPlaceRustleSFX, metalHitPipeSFX;
  FIELDS(Level152BombStage, _blastExplosion2, _dirts, _electricBoxHintAnchor, _tapeToucher,
         _fuseBoxToucher, clothPlaceRustleSFX, metalHitPipeSFX)

  void Setup() override {
    Level152BombStage::Setup();
    OnTouches(_bombTrigger, kElectricBox, [this] { return ElectricBoxBombCoroutine(); });
    // Pulled at, the taped plug only rustles: it is stuck, as the question says.
    On(_tapeToucher->onPress, [this] {
      Play(clothPlaceRustleSFX);
      ShakeRotation(_tapeToucher, 0.3f, 4);
    });
    // Tapped, the shut fuse box only clanks: the bomb is what opens it.
    On(_fuseBoxToucher->onPress, [this] {
      Play(metalHitPipeSFX);
      ShakeRotation(_fuseBoxToucher, 0.3f, 6);
    });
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
