#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The pool is empty, but the river is not: the elephant drinks the river up, sprays it into the
// pool, and then can bathe. From the diving board over the empty pool it only falls.
class Level88Stage3 : public Stage {
  static constexpr auto kElephant = "CustomTag1";
  static constexpr float kWaterSeconds = 2;

  Ref<Character> elephantAnimatorController;
  Ref<Dragger> elephantDragger;
  Ref<TriggerEmitter> elephantFallPointTE, elephantRiverPointTE, elephantPoolPointTE, poolTE;
  Ref<Object> poolWater, riverWater, elephantPoolWater, elephantInsidePoolPoint, poolFrontLayer;
  Sound elephantFallSFX, elephantDrinkSFX, waterGushSFX, elephantHappySFX, splashSFX;
  FIELDS(Stage, elephantAnimatorController, elephantDragger, elephantFallPointTE,
         elephantRiverPointTE, elephantPoolPointTE, poolTE, poolWater, riverWater,
         elephantPoolWater, elephantInsidePoolPoint, poolFrontLayer, elephantFallSFX,
         elephantDrinkSFX, waterGushSFX, elephantHappySFX, splashSFX)

  bool elephantHasWater = false, poolHasWater = false;

  void Prepare() override { elephantAnimatorController->PlayAnimation("ElephantIdle"); }

  void Setup() override {
    OnElephantAt(poolTE, [this] { return poolHasWater; }, [this] { Bathe(); });
    OnElephantAt(elephantFallPointTE, [this] { return !elephantHasWater; }, [this] { Fall(); });
    OnElephantAt(
        elephantPoolPointTE, [this] { return elephantHasWater && !poolHasWater; },
        [this] { SprayIntoPool(); });
    OnElephantAt(
        elephantRiverPointTE, [this] { return !elephantHasWater; }, [this] { DrinkRiver(); });
    // Taken somewhere too early, or nowhere, he wags on his way back.
    RefuseWhenDroppedInVain(*this, elephantDragger);
  }

  // Only the elephant in the player's hand counts, and only when the place suits his progress;
  // else he stays in hand and slides back when let go.
  void OnElephantAt(const Ref<TriggerEmitter>& point, std::function<bool()> suits,
                    std::function<void()> action) {
    OnDraggedInto(point, kElephant, [this, suits = std::move(suits), action = std::move(action)] {
      if (!suits()) return;
      elephantDragger->Deactivate();
      action();
    });
  }

  Ref<Object> Elephant() const { return elephantDragger->GetObject(); }

  void DrinkRiver() {
    Play(elephantDrinkSFX);
    elephantAnimatorController->PlayAnimation("ElephantDrinking");
    Move(Elephant(), elephantRiverPointTE->Position(), 0.2f);
    const Vec3 scale = Elephant()->Scale();
    Elephant()->SetScale(scale.WithX(-scale.x));  // he turns to face the river
    WaitAndDo(kWaterSeconds, [this] {
      elephantHasWater = true;
      elephantAnimatorController->PlayAnimation("ElephantIdle2");
      riverWater->Hide();
      GoBack();
    });
  }

  void SprayIntoPool() {
    Move(Elephant(), elephantPoolPointTE->Position(), 0.2f).OnComplete([this] {
      Play(elephantDrinkSFX);
      elephantAnimatorController->PlayAnimation("ElephantDrinking");
      elephantPoolWater->Show();
      WaitAndDo(kWaterSeconds, [this] {
        Play(waterGushSFX);
        elephantAnimatorController->PlayAnimation("ElephantIdle");
        elephantPoolWater->Hide();
        poolWater->Show();
        poolHasWater = true;
        GoBack();
      });
    });
  }

  void GoBack() {
    LocalMove(Elephant(), Vec3{}, 0.4f).OnComplete([this] { elephantDragger->Activate(); });
    ScaleTo(Elephant(), Vec3{1, 1, 1}, 0.1f);
  }

  void Bathe() {
    Move(Elephant(), elephantInsidePoolPoint->Position(), 0.4f).OnComplete([this] {
      Play(elephantHappySFX);
      Play(splashSFX);
      poolFrontLayer->Show();
    });
    Complete(1);
  }

  void Fall() {
    Move(Elephant(), elephantFallPointTE->Position(), 0.2f).OnComplete([this] {
      Play(elephantFallSFX);
      elephantAnimatorController->PlayAnimation("ElephantFalls");
      // In front of the pool's walls and all, as he tumbles.
      for (const auto& renderer : Elephant()->GetAllInChildren<Renderer>(Inactive::Include))
        renderer->sortingLayer = "Stage3";
    });
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level88Stage3);

}  // namespace pondero
