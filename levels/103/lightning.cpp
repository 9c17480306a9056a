/*
 * Runs one flash as a coroutine on the two lights it is given; a caller that awaits it resumes
 * after about 0.43 seconds: 0.03, five flickers of 0.06, then the 0.1 fade.
 */
#include "levels/103/lightning.h"

#include "engine/async/wait.h"
#include "game/libs/tasks/coroutine_manager.h"

namespace pondero {

Routine Level103Flash(Ref<Light2D> globalLight, Ref<Light2D> lightningLight) {
  constexpr float kDark = 0.2f, kGlare = 5, kDimGlare = 0.5f, kFlicker = 0.03f, kFade = 0.1f;
  constexpr int kFlickers = 5;
  lightningLight->SetEnabled(true);
  globalLight->intensity = kDark;
  lightningLight->intensity = kGlare;
  co_await Delay(kFlicker);
  for (int i = 0; i < kFlickers; ++i) {
    lightningLight->intensity = kDimGlare;
    co_await Delay(kFlicker);
    lightningLight->intensity = kGlare;
    co_await Delay(kFlicker);
  }
  // Halfway, at t = 0.5, the glare is 2.5 and the daylight 0.6.
  co_await CoroutineManager::LerpCoroutine(
      [globalLight, lightningLight](float t) {
        lightningLight->intensity = kGlare * (1 - t);
        globalLight->intensity = kDark + (1 - kDark) * t;
      },
      {}, {}, {}, kFade);
  lightningLight->SetEnabled(false);
}

}  // namespace pondero
