#pragma once

#include "game/level/tools/tool.h"

namespace pondero {

// Reports that the phone is shaken: its acceleration is far from what it has lately been.
class ShakeDetector : public ToolBase {
 public:
  float shakeDetectionThreshold = 2;  // in g
  float lowPassKernelWidthInSeconds = 1;
  FIELDS(ToolBase, shakeDetectionThreshold, lowPassKernelWidthInSeconds)

  Event<> onShake;  // in every frame of a shake

  void OnStart() override;
  void Update() override;

 private:
  Vec3 _filtered;
};

}  // namespace pondero
