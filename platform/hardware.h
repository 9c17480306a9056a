#pragma once

#include <cstdint>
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
// The name that its owner gave the machine.
std::string DeviceName();
// What the game takes up at this moment.
int64_t MemoryInUseMb();

}  // namespace platform
