#pragma once

#include <string_view>

namespace platform {

// What the device says it is and has. Unwired, it is a phone with nothing special.
class ISystemFeatures {
 public:
  virtual ~ISystemFeatures() = default;
  virtual bool HasSystemFeature(std::string_view /*name*/) { return false; }
};

}  // namespace platform
