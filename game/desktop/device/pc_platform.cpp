/*
 * Asks the system once, on the first call to IsPc, and keeps the answer in a global.
 */
#include "game/desktop/device/pc_platform.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"
#include "platform/system_features.h"

namespace pondero::PcPlatform {
namespace {

bool Detect() {
  // Stays false if the query yields no answer.
  bool isPc = false;
  Guarded([&] { isPc = Seam<platform::ISystemFeatures>().HasSystemFeature(PcFeature); });
  return isPc;
}

struct Detection {
  const bool isPc = Detect();
};

}  // namespace

bool IsPc() { return Global<Detection>().isPc; }

}  // namespace pondero::PcPlatform
