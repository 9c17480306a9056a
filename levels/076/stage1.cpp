#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// This lift never stops where it is asked to: send it higher, and press stop as floor 4 shows.
class Level76Stage1 : public Stage {
  List<Ref<Toucher>> floorTouchers;
  List<Ref<Sprite>> floorTouchersPressIndicators;
  Ref<Toucher> stopToucher;
  Ref<Sprite> stopToucherPressIndicator;
  Ref<WorldText> currentFloorText, nextFloorText;
  Ref<TweenAnimation> textAnimation;
  int currentFloor = 1;
  Sound floorClickSFX, stopClickSFX;
  FIELDS(Stage, floorTouchers, floorTouchersPressIndicators, stopToucher, stopToucherPressIndicator,
         currentFloorText, nextFloorText, textAnimation, currentFloor, floorClickSFX, stopClickSFX)

  int pressedFloor = 0;
  RoutineHandle _lift;

  void Prepare() override {}

  void Setup() override {
    currentFloor = 1;
    currentFloorText->SetText(std::to_string(currentFloor));
    for (size_t i = 0; i < floorTouchers.size(); ++i)
      On(floorTouchers[i]->onClick, [this, i] { PressFloor(static_cast<int>(i)); });
    On(stopToucher->onClick, [this] { Stop(); });
  }

  void PressFloor(int index) {
    // One floor a ride: a second button, pressed on the way, only shakes.
    if (pressedFloor != 0) return void(Refuse(floorTouchers[index]->GetObject()));
    Play(floorClickSFX);
    floorTouchersPressIndicators[index]->Show();
    pressedFloor = index + 1;
    if (index == 0) {
      Mistake(1, 0.5f);
    } else {
      _lift = StartRoutine(MoveElevatorCor());
    }
  }

  // Each floor rests on the screen, then rolls up out of it. The lift counts as at the floor
  // whose number fills most of the screen, so that a stop goes by what the player sees.
  Routine MoveElevatorCor() {
    constexpr float kRest = 0.2f;
    const float roll = textAnimation->duration;
    for (;;) {
      currentFloorText->SetText(std::to_string(currentFloor));
      nextFloorText->SetText(std::to_string(currentFloor + 1));
      co_await Delay(kRest);
      textAnimation->Play();
      co_await Delay(roll / 2);
      ++currentFloor;
      co_await Delay(roll / 2);
      currentFloorText->SetText(std::to_string(currentFloor));
      textAnimation->Rewind();
      if (currentFloor == pressedFloor) {
        Mistake(1, 0.5f);
        co_return;
      }
    }
  }

  void Stop() {
    Play(stopClickSFX);
    for (const auto& mark : floorTouchersPressIndicators) mark->Hide();
    stopToucherPressIndicator->Show();
    if (_lift) {
      _lift.Stop();
      textAnimation->Rewind();
      textAnimation->Kill();
      currentFloorText->SetText(std::to_string(currentFloor));
    }
    if (currentFloor == 4) {
      Complete(0.5f);
    } else {
      Mistake(1, 0.5f);
    }
  }
};

REGISTER_COMPONENT(Level76Stage1);

}  // namespace pondero
