#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/net/sntp.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/pause/game_pause.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"
#include "game/libs/time/ntp_time_provider.h"
#include "platform/services/time_server.h"

namespace pondero {
namespace {

struct TimeSettings {
  static constexpr std::string_view kSection = "time";
  std::string server;
  uint16_t port = Sntp::kPort;
  JSON_FIELDS(server, port)
};

}  // namespace

void WireTime() {
  GamePause::HoldWhileAway();
  Global<BootSteps>().initCountdowns = [] { return TarvoCountdownManager::InitAsync(); };

  // The game plays on by the device's clock where not even a local socket can be had.
  Guarded([] {
    const TimeSettings& settings = Config<TimeSettings>();
    if (!settings.server.empty()) return NtpTimeProvider::Init(settings.server, settings.port);
    NtpTimeProvider::Init(platform::LocalTimeServer::kHost,
                          Global<platform::LocalTimeServer>().Port());
  });
}

}  // namespace pondero
