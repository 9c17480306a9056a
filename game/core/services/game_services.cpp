#include "game/core/services/game_services.h"

#include "engine/base/app_config.h"

namespace pondero {
namespace {

struct ShareSettings {
  static constexpr std::string_view kSection = "share";
  std::string link;
  JSON_FIELDS(link)
};

}  // namespace

REGISTER_COMPONENT(GameServices);

const std::string& GameServices::APP_SHARE_LINK() { return Config<ShareSettings>().link; }

}  // namespace pondero
