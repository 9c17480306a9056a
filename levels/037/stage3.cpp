#include "levels/kit/gags.h"

namespace pondero {

// Only a mirror shows his screen, where the sound is off. It wants turning up a little, no more.
class Level37Stage3 : public Stage {
  // He fills the stage above the desk: the tick and the cross go on its front, off his face.
  static constexpr Vec2 kOnTheDesk{1.2f, -2.5f};
  Ref<Character> man;
  Ref<Swiper> volumeSwiper;
  Ref<Snapper> mirrorSnapper;
  List<Ref<Object>> volumeObjects;
  Ref<Object> explosion;
  Sound slideUpSFX, happySFX;
  FIELDS(Stage, man, volumeSwiper, mirrorSnapper, volumeObjects, explosion, slideUpSFX, happySFX)

  int volumeStep = 0;
  Tween _completion;

  void Prepare() override { man->PlayAnimation("ManAngryIdle"); }

  void Setup() override {
    volumeSwiper->Deactivate();
    RefuseWhenDroppedInVain(*this, mirrorSnapper->GetDragger());
    On(mirrorSnapper->onSnapped, [this] {
      UpdateVolumeState(0);
      volumeSwiper->Activate();
    });
    On(volumeSwiper->swipeOptions[0].onSwiped, [this] { HandleGentleSwipe(); });
    On(volumeSwiper->swipeOptions[1].onSwiped, [this] { HandleHeavySwipe(); });
  }

  void UpdateVolumeState(int step) {
    volumeStep = step;
    for (int i = 0; i < volumeObjects.Count(); ++i) volumeObjects[i]->SetActive(i == step);
  }

  void HandleGentleSwipe() {
    if (volumeStep >= 1) return;
    UpdateVolumeState(1);
    Play(slideUpSFX);
    man->PlayAnimation("ManHappy");
    Play(happySFX);
    _completion = DelayedCall(2, [this] { Complete(0, kOnTheDesk); });
  }

  void HandleHeavySwipe() {
    _completion.Kill();
    UpdateVolumeState(volumeObjects.Count() - 1);
    man->PlayAnimation("ManExplosion");
    explosion->Show();
    Mistake(1, 1, kOnTheDesk);
  }
};

REGISTER_COMPONENT(Level37Stage3);

}  // namespace pondero
