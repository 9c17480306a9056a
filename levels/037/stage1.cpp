#include "levels/kit/gags.h"

namespace pondero {

// His headphones are not plugged in, and the cactus is standing on the cable.
class Level37Stage1 : public Stage {
  // He fills the stage above the desk: the tick and the cross go on its front, off his face.
  static constexpr Vec2 kOnTheDesk{1.2f, -2.5f};
  Ref<Character> man;
  Ref<TriggerEmitter> laptopTriggerEmitter;
  Ref<Toucher> manToucher, pinnedToucher;
  Ref<Snapper> snapper;
  Ref<Dragger> cableDragger;
  Ref<Object> cableUnplugged, cablePlugged, cableTip;
  Sound levelStartSFX, cablePopSFX, happySFX, headphoneBreakSFX, inhaleMaleSFX, popSFX;
  FIELDS(Stage, man, laptopTriggerEmitter, manToucher, pinnedToucher, snapper, cableDragger,
         cableUnplugged, cablePlugged, cableTip, levelStartSFX, cablePopSFX, happySFX,
         headphoneBreakSFX, inhaleMaleSFX, popSFX)

  void Prepare() override { man->PlayAnimation("ManAngryIdle"); }

  void Setup() override {
    Play(levelStartSFX);
    cableDragger->Deactivate();
    RefuseWhenDroppedInVain(*this, snapper->GetDragger());
    RefuseWhenDroppedInVain(*this, cableDragger);
    On(snapper->onSnapped, [this] {
      Play(headphoneBreakSFX);
      pinnedToucher->Hide();
      cableDragger->Activate();
    });
    // Tugged while the cactus stands on it, the cable only rocks the pot.
    StirWhenPressed(
        *this, pinnedToucher, popSFX, [this] { return PunchRotation(snapper, 8, 0.4f, 4); },
        [this] { return IsPlaying(); });
    On(laptopTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != cableTip) return;
      Play(cablePopSFX);
      ReplaceWith(cableUnplugged, cablePlugged);
      Play(happySFX);
      man->PlayAnimation("ManHappy");
      Complete(0, kOnTheDesk);
    });
    On(manToucher->onClick, [this] {
      Play(inhaleMaleSFX);
      Mistake(1, man->PlayAnimationAndGetLength("ManCries"), kOnTheDesk);
    });
  }
};

REGISTER_COMPONENT(Level37Stage1);

}  // namespace pondero
