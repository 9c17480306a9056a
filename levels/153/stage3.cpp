/*
 * Brings in a further watermelon for each tap on the word, and shuts the fridge when the fourth
 * has reached its shelf. Spawned and placed are counted apart, so the player may mix tapping and
 * placing in any order.
 */
#include "levels/153/fridge_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Only one of the four is in the room. The word "more" in the question gives more.
class Level153Stage3 : public Level153FridgeStage {
  static constexpr int TOTAL_WATERMELONS = 4, MAX_SPAWNS = 3;
  // Indexed by place, not by watermelon: whichever is put in first is drawn at order 16, and the
  // last at 12.
  static constexpr int kShelfOrders[TOTAL_WATERMELONS] = {16, 17, 11, 12};

  Ref<Toucher> _moreToucher;
  Ref<Object> _watermelonsText;
  List<Ref<Dropper>> _watermelonDroppers;
  List<Ref<Object>> _watermelonTargets;
  Sound cartoonBounceSFX;
  FIELDS(Level153FridgeStage, _moreToucher, _watermelonsText, _watermelonDroppers,
         _watermelonTargets, cartoonBounceSFX)

  int _spawnedCount = 0;
  int _placedCount = 0;

  void Setup() override {
    Level153FridgeStage::Setup();
    for (const auto& thing : _watermelonDroppers)
      RefuseWhenDroppedInVain(*this, thing->GetDragger());
    On(_moreToucher->onClick, [this] { OnMoreTapped(); });
    for (auto watermelon : _watermelonDroppers)
      OnWatermelonDropped(watermelon, [=, this] { return PlaceWatermelonSequence(watermelon); });
  }

  void ShowHint() override { HintTap(_moreToucher->Position()); }

  void OnMoreTapped() {
    CancelHint();
    // The count goes up before it is used, so index 0, the one there from the start, is skipped
    // and the taps bring 1, 2 and 3. Switching the word off at 3 keeps the index inside the list.
    const auto watermelon = _watermelonDroppers[++_spawnedCount];
    if (_spawnedCount == MAX_SPAWNS) _moreToucher->Deactivate();
    PunchScale(_watermelonsText, 0.2f, 0.2f, 5, 0.5f);
    Play(cartoonBounceSFX);
    watermelon->Show();
    // The goal is the watermelon's own position, read before the tween sets it back to the text.
    Move(watermelon, watermelon->Position(), 0.5f)
        .From(_watermelonsText->Position())
        .SetEase(Ease::OutBounce)
        .OnComplete([watermelon] {
          watermelon->Activate();
          watermelon->GetDragger()->Activate();
        });
  }

  Routine PlaceWatermelonSequence(Ref<Object> watermelon) {
    // Counted at once, so that two on their way never make for the same place.
    const int place = _placedCount++;
    co_await Move(watermelon, _watermelonTargets[place], 0.2f);
    watermelon->Get<Sprite>()->order = kShelfOrders[place];
    if (place == TOTAL_WATERMELONS - 1) {
      // Hints go on only while the word can still be tapped, as it is all they point at.
      co_await CompleteSequence();
    } else if (_spawnedCount < MAX_SPAWNS) {
      RestartHint();
    }
  }
};

REGISTER_COMPONENT(Level153Stage3);

}  // namespace pondero
