#pragma once

#include <string>
#include <string_view>

#include "game/backend/wire/codec.h"

namespace pondero::backend {

enum class Service {
  Auth,
  Game,
  Profile,
  Level,
  Tournament,
  Config,
  CrossPromotion,
  Leaderboard,
  Activity,
  AdEvent,
  ExternalEvent,
  ProfanityCheck,
};
inline constexpr int kServiceCount = static_cast<int>(Service::ProfanityCheck) + 1;

// The older services expect an escaped user agent and a single accepted media type.
enum class Generation { Newer, Older };

// All that sets one service's client apart from another's.
struct ServiceProfile {
  Service id;
  std::string_view name;
  std::string_view setting;  // its key in "backend.services"
  std::string_view apiVersion;
  Generation generation;
  NullRule nullRule;
  std::string_view secondServer;  // a developer's own, if it lists one; "=" repeats the first
  std::string_view sharedHostPath = {};  // where it lies on a host that it shares with the others
};

const ServiceProfile& ProfileOf(Service service);

}  // namespace pondero::backend
