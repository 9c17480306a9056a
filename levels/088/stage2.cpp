#include "game/level/tools/stretcher.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The giraffe's neck folds down like a telescope. Squeezed to its shortest, it fits under the
// car's roof; with the neck still up, the giraffe topples over beside the car.
class Level88Stage2 : public Stage {
  static constexpr auto kGiraffe = "CustomTag1";

  Ref<TriggerEmitter> carTE;
  Ref<Stretcher> giraffeStretcher;
  Ref<Dragger> giraffeDragger;
  Ref<Object> giraffeParent, giraffeTruePlacePoint, giraffeFalling;
  Sound giraffeFallSFX, giraffeNeckShortenSFX;
  FIELDS(Stage, carTE, giraffeStretcher, giraffeDragger, giraffeParent, giraffeTruePlacePoint,
         giraffeFalling, giraffeFallSFX, giraffeNeckShortenSFX)

  bool canGiraffeBePlaced = false;

  void Setup() override {
    On(giraffeStretcher->onStretch, [this](Vec2 size) { OnNeckStretched(size); });
    // Only the giraffe in the player's hand gets in: not one that slides home past the van.
    OnDraggedInto(carTE, kGiraffe, [this] { OnGiraffeAtCar(); });
    // Let go short of the car, the giraffe wags on its way back.
    RefuseWhenDroppedInVain(*this, giraffeDragger);
  }

  void OnNeckStretched(Vec2 size) {
    if (size.y > giraffeStretcher->minSize.y) return;
    Play(giraffeNeckShortenSFX);
    canGiraffeBePlaced = true;
    giraffeStretcher->Deactivate();
    giraffeStretcher->Get<BoxCollider>()->SetEnabled(false);
  }

  void OnGiraffeAtCar() {
    giraffeDragger->Deactivate();
    // The car decides it here; what plays out until the report is not to be tried over.
    DisableInputs();
    if (canGiraffeBePlaced) {
      Move(giraffeParent, giraffeTruePlacePoint->Position(), 0.5f);
      Complete(1);
      return;
    }
    Move(giraffeParent, giraffeFalling->Position(), 0.5f).OnComplete([this] {
      Play(giraffeFallSFX);
      giraffeParent->Hide();
      giraffeFalling->Show();
      Mistake(1, 1);
    });
  }
};

REGISTER_COMPONENT(Level88Stage2);

}  // namespace pondero
