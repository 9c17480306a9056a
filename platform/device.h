#pragma once

#include <string>

namespace platform {

// The machine that the game runs on, and the game's own identity there.
class IDevice {
 public:
  virtual ~IDevice() = default;

  virtual std::string Model() const { return "Unknown"; }
  virtual int MemoryMb() const { return 0; }
  virtual std::string OperatingSystem() const { return "Unknown"; }
  // Two letters, as in ISO 639-1.
  virtual std::string SystemLanguage() const { return "en"; }
  virtual bool IsNetworkReachable() const { return true; }

  // What peers are told, whatever the machine.
  static constexpr auto kPlatformName = "Android";
  static constexpr auto kAppId = "com.tarvostudio.pondero";
  virtual std::string AppVersion() const { return "1.0.0"; }
  virtual bool IsDevelopmentBuild() const { return false; }

  virtual void SetClipboardText(const std::string& text) {}
};

}  // namespace platform
