#include "levels/152/kettle_stage.h"

namespace pondero {

// The button is broken, so now the plug must come out.
class Level152Stage2 : public Level152BombStage {
  Ref<Swiper> _cableSwiper;
  Ref<Object> _cablePlugged, _cableUnplugged, _cableHintAnchor;
  FIELDS(Level152BombStage, _cableSwiper, _cablePlugged, _cableUnplugged, _cableHintAnchor)

  void Setup() override {
    Level152BombStage::Setup();
    On(_cableSwiper->swipeOptions[0].onSwiped, [this] {
      ReplaceWith(_cablePlugged, _cableUnplugged);
      CalmDown();
    });
  }

  void ShowHint() override { HintDrag(_cableHintAnchor->Position(), _cableHintAnchor->Position()); }
};

REGISTER_COMPONENT(Level152Stage2);

}  // namespace pondero
