#pragma once

#include <string>

namespace platform {

// What the system will tell of the machine's parts.
struct Hardware {
  std::string deviceType = "Desktop";
  std::string processorType = "Unknown";
  int processorCount = 0;
  std::string graphicsDevice = "Unknown";
  int graphicsMemoryMb = 0;
};

Hardware DescribeHardware();

}  // namespace platform
