/*
 * Answers questions about the device from the `device` settings, from SDL and from uname. Settings
 * are read on each call, and the base class answers where the system gives nothing.
 */
#include "platform/local/local_device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include "engine/base/app_config.h"
#include "engine/base/log.h"

namespace platform {
namespace {

struct DeviceSettings {
  static constexpr std::string_view kSection = "device";

  std::string model = "PC";
  // Left unset, the machine's own memory is reported, which SDL gives in megabytes too.
  std::optional<int> memoryMb;
  bool online = true;
  bool developmentBuild = false;
  JSON_FIELDS(model, memoryMb, online, developmentBuild)
};

const DeviceSettings& Options() { return engine::Config<DeviceSettings>(); }

}  // namespace

std::string LocalDevice::Model() const { return Options().model; }
int LocalDevice::MemoryMb() const { return Options().memoryMb.value_or(SDL_GetSystemRAM()); }
bool LocalDevice::IsNetworkReachable() const { return Options().online; }
bool LocalDevice::IsDevelopmentBuild() const { return Options().developmentBuild; }

std::string LocalDevice::OperatingSystem() const {
  utsname system{};
  if (uname(&system) != 0) return IDevice::OperatingSystem();
  return fmt::format("{} {}", system.sysname, system.release);
}

std::string LocalDevice::SystemLanguage() const {
  // SDL returns the list as one block, so a single SDL_free releases it all. The list ends with an
  // entry whose language is null, so an empty list needs the second check below.
  const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
  return locales && locales->language ? locales->language : IDevice::SystemLanguage();
}

void LocalDevice::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log::Warning("Nothing was copied to the clipboard: {}", SDL_GetError());
  }
}

}  // namespace platform
