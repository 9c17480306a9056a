#include "levels/152/kettle_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The button is broken, so now the plug must come out.
class Level152Stage2 : public Level152BombStage {
  Ref<Swiper> _cableSwiper;
  Ref<Toucher> _plugToucher;
  Ref<Object> _cablePlugged, _cableUnplugged, _cableHintAnchor;
  FIELDS(Level152BombStage, _cableSwiper, _plugToucher, _cablePlugged, _cableUnplugged,
         _cableHintAnchor)

  void Setup() override {
    Level152BombStage::Setup();
    On(_cableSwiper->swipeOptions[0].onSwiped, [this] {
      ReplaceWith(_cablePlugged, _cableUnplugged);
      CalmDown();
    });
    // Tapped rather than pulled, the plug, drawn on the cable, only jiggles in the socket, with the
    // sound of a refused try.
    On(_plugToucher->onClick, [this] {
      if (!IsPlaying()) return;
      Refuse(_plugToucher);
      Shake(_cablePlugged, 0.3f, 0.04f);
    });
  }

  void ShowHint() override { HintDrag(_cableHintAnchor->Position(), _cableHintAnchor->Position()); }
};

REGISTER_COMPONENT(Level152Stage2);

}  // namespace pondero
