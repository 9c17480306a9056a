/*
 * Gathers facts about the machine from the Linux /proc and /sys trees, uname and the standard
 * library. Whatever cannot be read falls back to a default value, so the caller gets an answer and
 * not an error.
 */
#include "platform/hardware.h"

#include <sys/utsname.h>

#include <thread>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace platform {

using namespace engine;

namespace {

// From a file of "key: value" or "key=value" lines.
std::optional<std::string> ReadEntry(const std::filesystem::path& file, std::string_view key) {
  for (const std::string& line : Split(TryReadFile(file).value_or(""), '\n')) {
    // The first line that starts with the key wins, even if its own key is longer. A line with no
    // separator comes back whole, since npos + 1 is 0.
    if (line.starts_with(key)) return std::string(Trim(line.substr(line.find_first_of(":=") + 1)));
  }
  return std::nullopt;
}

}  // namespace

Hardware DescribeHardware() {
  const std::filesystem::path card = "/sys/class/drm/card0/device";
  const auto graphicsBytes = ParseInt64(TryReadFile(card / "mem_info_vram_total").value_or(""));
  Hardware hardware;
  hardware.processorType =
      ReadEntry("/proc/cpuinfo", "model name").value_or(hardware.processorType);
  hardware.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  hardware.graphicsDevice = ReadEntry(card / "uevent", "DRIVER").value_or(hardware.graphicsDevice);
  // Bytes to mebibytes: 8589934592 >> 20 is 8192.
  hardware.graphicsMemoryMb = static_cast<int>(graphicsBytes.value_or(0) >> 20);
  return hardware;
}

std::string DeviceName() {
  utsname system{};
  return uname(&system) == 0 ? system.nodename : "Unknown";
}

int64_t MemoryInUseMb() {
  const std::string resident = ReadEntry("/proc/self/status", "VmRSS").value_or("");
  // "204800 kB" is cut to "204800" and gives 200. A missing entry gives 0.
  return ParseInt64(resident.substr(0, resident.find(" kB"))).value_or(0) / 1024;
}

}  // namespace platform
