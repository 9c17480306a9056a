#pragma once

#include <functional>
#include <string>

namespace pondero {

enum class OpenPolicy : int32_t { SystemDefault = 0, UniversalLinkOnly = 1 };
enum class OpenStrategy : int32_t {
  PlainOpenUrl = 0,
  AndroidRequireNonBrowserIntent = 1,
  IosUniversalLinkOnly = 2
};

// Opens a provider's page outside the game.
namespace ExternalUrlOpener {
inline constexpr int FlagActivityNewTask = 0x10000000;
inline constexpr int FlagActivityRequireNonBrowser = 0x400;

OpenStrategy Resolve(OpenPolicy policy, bool isAndroid, bool isIos);
using PlatformOpenFn = std::function<bool(const std::string& url, OpenStrategy strategy)>;
// False when nothing was opened; never throws.
bool Open(const std::string& url, OpenPolicy policy, const std::function<void()>& beforeOpen,
          const PlatformOpenFn& platformOpen = {});
// Through the system browser. This build has no app-handoff path, so every strategy opens plainly.
bool PlatformOpen(const std::string& url, OpenStrategy strategy);
}  // namespace ExternalUrlOpener

}  // namespace pondero
