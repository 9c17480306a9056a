/*
 * Runs a chain of drags in which one link opens the next: the screen switches on the clouds'
 * colliders, two placed clouds start the rain, the rain raises the tree, and the risen tree frees
 * the sun. Dropping the sun on the tree ends the rain, grows the fruits one by one and completes
 * the stage. The shovel and the spray lead to mistakes 1 and 2 instead.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Roll up the sunshade, push the clouds together for rain, then bring the sun down to the tree.
class Level7Stage3 : public Stage {
  static constexpr auto kScreen = "CustomTag1", kCloud = "CustomTag2", kSun = "CustomTag3",
                        kShovel = "CustomTag4", kSpray = "CustomTag5";
  // Left of the soil, under the sunshade: a cross on the shade's handle would say not to push it.
  static constexpr Vec2 kMistakeMark{-1.65f, -0.6f};

  Ref<TriggerEmitter> screenStopperTE, sunTE, treeTE, floorTE;
  Ref<Dragger> screenDragger, cloud1Dragger, cloud2Dragger, sunDragger, sprayDragger, shovelDragger;
  Ref<Toucher> sunToucher;
  Ref<Object> tree, treeRef, fruits, fruitSizeRef, purpleWater, digHole, soil;
  Ref<Object> screenRef, cloudRef1, cloudRef2, cloud1StartRef, cloud2StartRef, sunRef;
  Ref<Object> shovelDigRef1, shovelDigRef2, sprayRef, sprayStartRef;
  Sound sprayBottleSFX, potionPoisonBrewSFX, rainQuickSFX, slideUpSFX, applesGrowSequencePlopPopSFX;
  Sound distantThunderSFX, sparklesSFX;
  FIELDS(Stage, screenStopperTE, sunTE, treeTE, floorTE, screenDragger, cloud1Dragger,
         cloud2Dragger, sunDragger, sprayDragger, shovelDragger, sunToucher, tree, treeRef, fruits,
         fruitSizeRef, purpleWater, digHole, soil, screenRef, cloudRef1, cloudRef2, cloud1StartRef,
         cloud2StartRef, sunRef, shovelDigRef1, shovelDigRef2, sprayRef, sprayStartRef,
         sprayBottleSFX, potionPoisonBrewSFX, rainQuickSFX, slideUpSFX,
         applesGrowSequencePlopPopSFX, distantThunderSFX, sparklesSFX)

  SoundHandle _rainSound;
  int placedCloudCounter = 0;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {cloud1Dragger, cloud2Dragger, sunDragger, sprayDragger, shovelDragger})
      RefuseWhenDroppedInVain(*this, thing);
    OnDraggedInto(screenStopperTE, kScreen, [this] { PlaceTheScreen(); });
    OnDraggedInto(sunTE, kCloud, [this](auto cloud) { PlaceTheCloud(cloud); });
    OnDraggedInto(treeTE, kSun, [this] { StartRoutine(MakeFruits()); });
    OnDraggedInto(floorTE, kShovel, [this] { StartRoutine(ShovelFail()); });
    OnDraggedInto(floorTE, kSpray, [this] { StartRoutine(SprayFail()); });
    // One cloud alone only rumbles over the soil: the rain takes both, up by the sun.
    OnDraggedInto(floorTE, kCloud, [this](auto cloud) {
      Play(distantThunderSFX);
      ShakeRotation(cloud, 0.5f, 8);
    });
    // Until the tree has grown, the sun only glows where it is: there is nothing yet to shine on.
    StirWhenPressed(
        *this, sunToucher, sparklesSFX, [this] { return PunchScale(sunDragger, 0.12f, 0.4f); },
        [this] { return !sunDragger->IsActive(); });
    // The sun cannot be dragged until GrowTree activates it, and the press reaction above uses
    // this same state as its condition.
    sunDragger->Deactivate();
  }

  void PlaceTheScreen() {
    screenDragger->Deactivate();
    Move(screenDragger, screenRef, 0.15f);
    for (const auto& cloud : {cloud1Dragger, cloud2Dragger})
      cloud->Get<BoxCollider>()->SetEnabled(true);
  }

  void PlaceTheCloud(Ref<Object> cloud) {
    cloud->Get<Dragger>()->Deactivate();
    cloud->Get<BoxCollider>()->SetEnabled(false);
    // The target depends on which cloud it is, not on the order of arrival, so the two never share
    // a place.
    Move(cloud, cloud->IsInside(cloud1Dragger) ? cloudRef1 : cloudRef2, 0.2f);
    ++placedCloudCounter;
    RainCheck();
  }

  void RainCheck() {
    // The count is never lowered, and testing for exactly 2 starts the rain on the second cloud.
    if (placedCloudCounter == 2) StartRoutine(Rain());
  }

  Routine Rain() {
    // The shovel, the spray and the lone cloud's rumble all hang on this one trigger, so switching
    // it off retires them together as the rain begins.
    floorTE->Deactivate();
    _rainSound = Play(rainQuickSFX);
    ShowRain(true);
    co_await Delay(0.7f);
    GrowTree();
  }

  void ShowRain(bool shown) {
    for (const auto& cloud : {cloud1Dragger, cloud2Dragger}) cloud->Child(0)->SetActive(shown);
  }

  void GrowTree() {
    Play(slideUpSFX);
    tree->Show();
    // The sun is freed when the move completes, about 1.9 seconds after the rain starts (0.7 of
    // delay and 1.2 of growth), so no fruit can start on a half-risen tree.
    Move(tree, treeRef, 1.2f).SetEase(Ease::Linear).OnComplete([this] { sunDragger->Activate(); });
  }

  Routine MakeFruits() {
    sunDragger->Deactivate();
    _rainSound.Stop();
    ShowRain(false);
    Move(cloud1Dragger, cloud1StartRef, 0.1f);
    Move(cloud2Dragger, cloud2StartRef, 0.1f);
    Move(sunDragger, sunRef, 0.2f).OnComplete([this] { sunDragger->Child(0)->Show(); });
    // The moves above are not awaited and run side by side, the longest for 0.2 seconds, so this
    // delay lets them finish and leaves another 0.2 before the first fruit.
    co_await Delay(0.4f);
    Play(applesGrowSequencePlopPopSFX);
    for (const auto& fruit : fruits->Children()) {
      ScaleTo(fruit, fruitSizeRef, 0.1f);
      // Longer than the 0.1 second growth, so one fruit reaches full size before the next begins.
      co_await Delay(0.2f);
    }
    Complete();
  }

  Routine ShovelFail() {
    shovelDragger->Deactivate();
    Mistake(1, 2.1f, kMistakeMark);
    co_await MoveAndRotate(shovelDragger, shovelDigRef1, 0.2f);
    co_await Delay(0.2f);
    digHole->Show();
    Move(shovelDragger, shovelDigRef2, 0.2f);
    // Move and rotation run together; awaiting the longer one brings the soil in after both.
    co_await Rotate(shovelDragger, shovelDigRef2, 0.3f);
    soil->Show();
  }

  Routine SprayFail() {
    sprayDragger->Deactivate();
    // The steps below put the mist out at 0.5 seconds, clear it at 1.0 and bring the bottle back
    // at 1.35, all within the 2.05 given here. The purple water stays.
    Mistake(2, 2.05f, kMistakeMark);
    co_await MoveAndRotate(sprayDragger, sprayRef, 0.35f);
    co_await Delay(0.15f);
    const auto mist = sprayDragger->Child(0);
    Play(sprayBottleSFX);
    Play(potionPoisonBrewSFX);
    mist->Show();
    purpleWater->Show();
    co_await Delay(0.5f);
    mist->Hide();
    MoveAndRotate(sprayDragger, sprayStartRef, 0.35f);
  }
};

REGISTER_COMPONENT(Level7Stage3);

}  // namespace pondero
