#pragma once

#include <string>
#include <string_view>

#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// The maker's addresses. Each is empty until it is set up.
struct LinkSettings {
  static constexpr std::string_view kSection = "links";

  struct Game {
    std::string name;
    std::string link;
    JSON_FIELDS(name, link)
  };

  std::string privacyPolicy;
  std::string termsOfService;
  std::string supportEmail;
  std::string storePage;
  List<Game> otherGames;
  JSON_FIELDS(privacyPolicy, termsOfService, supportEmail, storePage, otherGames)
};

// Leaves the game by one of its own links, so that no ad greets the player's return.
void OpenWithSafeExit(std::string_view url);

}  // namespace pondero
