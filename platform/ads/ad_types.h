#pragma once

#include <string>

namespace platform {

// Every ad SDK calls back on the main thread, and on a later frame than the call it answers.

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

struct AdError {
  int code = 0;
  std::string message;
};

}  // namespace platform
