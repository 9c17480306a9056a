#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The smoke needs a way out, and behind it lies a stone that will make one.
class Level4Stage2 : public Stage {
  static constexpr auto kSmoke = "CustomTag1", kStone = "CustomTag2";

  Ref<TriggerEmitter> mother, window;
  Ref<Toucher> windowToucher;
  List<Ref<Dragger>> smokes;
  Ref<Dragger> stone;
  Ref<Character> character;
  Ref<Object> windowGlass, windowGlassBroken;
  Sound shiverWomanColdSFX, womanCoughSFX, windowBreakGlassSFX, slideUpSFX, stuckWindowCreakSFX;
  FIELDS(Stage, mother, window, windowToucher, smokes, stone, character, windowGlass,
         windowGlassBroken, shiverWomanColdSFX, womanCoughSFX, windowBreakGlassSFX, slideUpSFX,
         stuckWindowCreakSFX)

  SoundHandle _shiverSound;
  Tween _judder;

  void Prepare() override { character->PlayAnimation("MotherDanger"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, stone);
    for (const auto& thing : smokes) RefuseWhenDroppedInVain(*this, thing);
    _shiverSound = Play(shiverWomanColdSFX);
    OnDraggedInto(mother, kSmoke, [this] {
      Play(womanCoughSFX);
      character->PlayAnimation("MotherFaints");
      // She falls over the floor to the left; the cross goes where her face is not.
      Mistake(0, 0, Vec2(1.55f, -2.95f));
    });
    OnDraggedInto(window, kStone, [this] { StartRoutine(AirTheRoom()); });
    On(windowToucher->onPress, [this] { Judder(); });
  }

  // A tap, or a pull, tells the player that the window is stuck, and is no mistake.
  void Judder() {
    if (_judder.IsActive()) return;
    Play(stuckWindowCreakSFX);
    _judder = Shake(windowGlass, 0.35f, {0.06f, 0.02f}, {.vibrato = 30});
  }

  Routine AirTheRoom() {
    Complete(2);
    Play(windowBreakGlassSFX);
    ReplaceWith(windowGlass, windowGlassBroken);
    stone->Hide();
    co_await Delay(0.5f);
    Play(slideUpSFX);
    for (const auto& puff : smokes) {
      KillTweens(puff);
      Fade(puff->Get<Sprite>(), 0, 1);
      Move(puff, window, 1);
      ScaleTo(puff, 0.2f, 1);
    }
    co_await Delay(1.5f);
    _shiverSound.Stop();
    character->PlayAnimation("MotherHappy");
  }
};

REGISTER_COMPONENT(Level4Stage2);

}  // namespace pondero
