/*
 * Compares each acceleration reading with a running average of earlier ones, which starts at the
 * first reading so that gravity alone is no shake.
 */
#include "game/level/tools/shake_detector.h"

#include "engine/base/seam.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

REGISTER_COMPONENT(ShakeDetector);

void ShakeDetector::OnStart() { _filtered = Seam<IDesktopInput>().Acceleration(); }

void ShakeDetector::Update() {
  constexpr float kAccelerometerUpdateInterval = 1.f / 60;
  if (!IsActive()) return;
  const Vec3 reading = Seam<IDesktopInput>().Acceleration();
  // With the default width, the average goes 1/60 of the way to the reading in each update.
  _filtered = Lerp(_filtered, reading, kAccelerometerUpdateInterval / lowPassKernelWidthInSeconds);
  if ((reading - _filtered).Length() >= shakeDetectionThreshold) onShake();
}

}  // namespace pondero
