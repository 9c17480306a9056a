#include "levels/kit/stage.h"

namespace pondero {

// Five taps on five stars, judged at the fifth: the sun is one of them, and the starfish, the moon
// and the shooting star are none.
class Level116Stage3 : public Stage {
  static constexpr int kTaps = 5;

  Sound starClickSFX, sparklesSFX;
  Ref<Object> starPath, starContainer;
  FIELDS(Stage, starClickSFX, sparklesSFX, starPath, starContainer)

  bool failed = false;
  int touchedStarCounter = 0;

  void Setup() override {
    for (int i = 0; i < starContainer->ChildCount(); ++i) {
      const auto star = starContainer->Child(i);
      On(star->Get<Toucher>()->onClick, [this, star] { StarTouchProcess(star); });
    }
  }

  void StarTouchProcess(const Ref<Object>& star) {
    star->Get<Toucher>()->Deactivate();
    ++touchedStarCounter;
    GlowStar(star);
    if (star->Name().find("Success") == std::string::npos) failed = true;
    if (touchedStarCounter != kTaps) return;
    if (failed) {
      Mistake(0, 0.5f);
      return;
    }
    Play(sparklesSFX);
    starPath->Show();
    Complete(1.5f);
  }

  void GlowStar(const Ref<Object>& star) {
    Play(starClickSFX);
    star->Child(0)->Show();
  }
};

REGISTER_COMPONENT(Level116Stage3);

}  // namespace pondero
