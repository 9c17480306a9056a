#include "game/core/services/game_services.h"

#include "engine/base/app_config.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

struct Listener : Owner {};

struct ShareSettings {
  static constexpr std::string_view kSection = "share";
  std::string link;
  JSON_FIELDS(link)
};

}  // namespace

REGISTER_COMPONENT(GameServices);

const std::string& GameServices::APP_SHARE_LINK() { return Config<ShareSettings>().link; }

void GameServices::OnceTimeIsSynchronized(std::function<void()> action) {
  // The time is synchronised once and for all, so the event is never raised a second time.
  if (!NtpTimeProvider::IsSynchronized())
    NtpTimeProvider::OnDateSynchronized().Subscribe(Global<Listener>(), std::move(action));
}

}  // namespace pondero
