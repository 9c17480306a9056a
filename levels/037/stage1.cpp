#include "levels/kit/stage.h"

namespace pondero {

// His headphones are not plugged in, and the cactus is standing on the cable.
class Level37Stage1 : public Stage {
  Ref<Character> man;
  Ref<TriggerEmitter> laptopTriggerEmitter;
  Ref<Toucher> manToucher;
  Ref<Snapper> snapper;
  Ref<Dragger> cableDragger;
  Ref<Object> cableUnplugged, cablePlugged, cableTip;
  Sound levelStartSFX, cablePopSFX, happySFX, headphoneBreakSFX, inhaleMaleSFX;
  FIELDS(Stage, man, laptopTriggerEmitter, manToucher, snapper, cableDragger, cableUnplugged,
         cablePlugged, cableTip, levelStartSFX, cablePopSFX, happySFX, headphoneBreakSFX,
         inhaleMaleSFX)

  void Prepare() override { man->PlayAnimation("ManAngryIdle"); }

  void Setup() override {
    Play(levelStartSFX);
    cableDragger->Deactivate();
    On(snapper->onSnapped, [this] {
      Play(headphoneBreakSFX);
      cableDragger->Activate();
    });
    On(laptopTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != cableTip) return;
      Play(cablePopSFX);
      ReplaceWith(cableUnplugged, cablePlugged);
      Play(happySFX);
      man->PlayAnimation("ManHappy");
      Complete();
    });
    On(manToucher->onClick, [this] {
      Play(inhaleMaleSFX);
      Mistake(1, man->PlayAnimationAndGetLength("ManCries"));
    });
  }
};

REGISTER_COMPONENT(Level37Stage1);

}  // namespace pondero
