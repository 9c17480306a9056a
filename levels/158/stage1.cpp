#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The penguin is too hot. Moving the sun only melts its floe; the iceberg puts the sun out.
class Level158Stage1 : public Stage {
  static constexpr auto kIceberg = "CustomTag1", kFloe = "CustomTag2";

  Ref<Character> _penguinAnim;
  Ref<TriggerEmitter> _sun;
  Ref<Sprite> _flowingIce;
  Ref<Object> _bgIce, _frontSea, _explosion, _nightSky;
  Ref<Dragger> _iceBerg, _sunDragger;
  Sound bombExplosionSFX, steamReleaseSFX, splashSloshThrowWaterSFX, oldLaughTrickySFX;
  FIELDS(Stage, _penguinAnim, _sun, _flowingIce, _bgIce, _frontSea, _explosion, _nightSky, _iceBerg,
         _sunDragger, bombExplosionSFX, steamReleaseSFX, splashSloshThrowWaterSFX,
         oldLaughTrickySFX)

  void Prepare() override { _penguinAnim->PlayAnimation("PenguinIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_iceBerg, _sunDragger}) RefuseWhenDroppedInVain(*this, thing);
    OnDraggedInto(_sun, kIceberg, [this] { PutOutTheSun(); });
    OnEnter(_sun, kFloe, [this] {
      if (IsPlaying() && _sunDragger->IsDragging()) MeltTheIce();
    });
    // Let go anywhere else, the smug sun only chuckles on its way back: it burns wherever it is.
    On(_sunDragger->onDragEnded, [this] {
      if (!IsPlaying()) return;
      Play(oldLaughTrickySFX);
      PunchScale(_sunDragger, 0.15f, 0.5f);
    });
  }

  void PutOutTheSun() {
    Play(bombExplosionSFX);
    ReplaceWith(_iceBerg, _explosion);
    ReplaceWith(_sun, _nightSky);
    WaitAndDo(1, [this] { _penguinAnim->PlayAnimation("PenguinRelieved"); });
    Complete(1.5f);
  }

  void MeltTheIce() {
    Play(steamReleaseSFX);
    LocalMoveY(_bgIce, -0.8f, 1);
    Fade(_flowingIce, 0, 1).OnComplete([this] {
      Play(splashSloshThrowWaterSFX);
      _frontSea->Show();
      _penguinAnim->PlayAnimation("PenguinDrowning");
      LocalMoveY(_penguinAnim, -2, 1);
    });
    Mistake(1, 1.5f);
  }
};

REGISTER_COMPONENT(Level158Stage1);

}  // namespace pondero
