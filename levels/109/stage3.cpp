#include "levels/kit/gags.h"

namespace pondero {

// Granny wants to read in bed: the window shut against the wind, the lamp moved from the drawer to
// her bedside, and only then her book. A book with no lamp she throws away, and the big light on
// the wall she will not have.
class Level109Stage3 : public Stage {
  static constexpr auto GRANNY_IDLE3_ANIM_STATE = "GrannyIdle3";
  static constexpr auto GRANNY_READS_ANIM_STATE = "GrannyReads";
  static constexpr auto GRANNY_SLEEPS_ANIM_STATE = "GrannySleeps";
  static constexpr auto GRANNY_THROWS_ANIM_STATE = "GrannyThrows";
  static constexpr auto GRANNY_ANGRY2_ANIM_STATE = "GrannyAngry2";

  Sound windGustSFX, leverSwitchSFX, oldWomanAngrySFX, popSFX, bookPageTurnSFX, monsterSnoringSFX;
  Ref<Character> granny;
  Ref<Snapper> windowSnapper, bookSnapper;
  Ref<Dragger> lampDrawerDragger, bookDragger;
  Ref<TriggerEmitter> lampBedTriggerEmitter, grannyTriggerEmitter;
  Ref<Toucher> switchToucher;
  Ref<Object> lampBed, wind;
  Ref<Sprite> dark;
  Ref<Object> bookThrowTarget;
  // Pressed while the wind still blows, the lamp stays put. The big light is worked by its switch,
  // and Granny only grumbles when tapped.
  Ref<Toucher> lampToucher, ceilingLampToucher, grannyToucher;
  FIELDS(Stage, windGustSFX, leverSwitchSFX, oldWomanAngrySFX, popSFX, bookPageTurnSFX,
         monsterSnoringSFX, granny, windowSnapper, bookSnapper, lampDrawerDragger, bookDragger,
         lampBedTriggerEmitter, grannyTriggerEmitter, switchToucher, lampBed, wind, dark,
         bookThrowTarget, lampToucher, ceilingLampToucher, grannyToucher)

  bool isLampSnapped = false;

  void Prepare() override {
    granny->PlayAnimation(GRANNY_IDLE3_ANIM_STATE);
    lampBed->Hide();
  }

  void Setup() override {
    Play(windGustSFX);
    lampDrawerDragger->Deactivate();
    On(windowSnapper->onSnapped, [this] {
      wind->Hide();
      lampDrawerDragger->Activate();
    });
    On(lampBedTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnLampAt(other); });
    const auto lampInDrawer = lampDrawerDragger->GetObject()->Child(0);
    On(lampDrawerDragger->onDragStarted, [lampInDrawer] { lampInDrawer->Hide(); });
    On(lampDrawerDragger->onPositionReset, [lampInDrawer] { lampInDrawer->Show(); });
    On(bookSnapper->onSnapped, [this] { OnBookHandedOver(); });
    On(switchToucher->onClick, [this] { OnSwitch(); });
    On(lampToucher->onPress, [this] {
      if (!lampDrawerDragger->IsActive() && !isLampSnapped) Refuse(lampToucher);
    });
    On(ceilingLampToucher->onPress, [this] { Refuse(ceilingLampToucher); });
    StirWhenPressed(*this, grannyToucher, oldWomanAngrySFX,
                    [this] { return PunchScale(grannyToucher, 0.05f, 0.4f); });
    RefuseWhenDroppedInVain(*this, lampDrawerDragger);
    RefuseWhenDroppedInVain(*this, bookDragger);
    RefuseWhenDroppedInVain(*this, windowSnapper->GetDragger());
  }

  void OnLampAt(const Ref<Collider>& other) {
    const auto lamp = lampDrawerDragger->GetObject();
    if (other->GetObject() != lamp || !lampDrawerDragger->IsDragging() || isLampSnapped) return;
    isLampSnapped = true;
    Play(popSFX);
    lampDrawerDragger->Deactivate();
    lamp->Hide();
    lampBed->Show();
  }

  void OnBookHandedOver() {
    if (isLampSnapped) {
      Play(bookPageTurnSFX);
      granny->PlayAnimation(GRANNY_READS_ANIM_STATE);
      DelayedCall(1.5f, [this] {
        Play(monsterSnoringSFX);
        granny->PlayAnimation(GRANNY_SLEEPS_ANIM_STATE);
      });
      Complete(1.5f);
      return;
    }
    Play(oldWomanAngrySFX);
    granny->PlayAnimation(GRANNY_THROWS_ANIM_STATE);
    Mistake(0, 0.5f);
    DelayedCall(0.3f, [this] {
      // The stage stands at the origin, unscaled, so the marker's world place serves as local.
      bookDragger->SetParent(GetObject());
      LocalJump(bookDragger, bookThrowTarget->Position(), 0.5f, 1, 0.5f);
      RotateBy(bookDragger, -180, 0.5f);
    });
  }

  void OnSwitch() {
    Play(leverSwitchSFX);
    Play(oldWomanAngrySFX);
    Fade(dark, 0, 0.1f);
    granny->PlayAnimation(GRANNY_ANGRY2_ANIM_STATE);
    Mistake(0, 0);
  }
};

REGISTER_COMPONENT(Level109Stage3);

}  // namespace pondero
