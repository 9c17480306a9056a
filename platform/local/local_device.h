/*
 * Declares the device that reports on the computer the game runs on, with the app version supplied
 * by its creator.
 */
#pragma once

#include "platform/device.h"

namespace platform {

// This PC, unless the `device` settings say otherwise.
class LocalDevice : public IDevice {
 public:
  explicit LocalDevice(std::string appVersion) : _appVersion(std::move(appVersion)) {}

  std::string Model() const override;
  int MemoryMb() const override;
  std::string OperatingSystem() const override;
  std::string SystemLanguage() const override;
  bool IsNetworkReachable() const override;
  std::string AppVersion() const override { return _appVersion; }
  bool IsDevelopmentBuild() const override;
  void SetClipboardText(const std::string& text) override;

 private:
  // Fixed at construction, while the other answers are looked up when asked for.
  std::string _appVersion;
};

}  // namespace platform
