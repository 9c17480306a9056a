#pragma once

#include <optional>

#include "engine/base/list.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// The five places for the studio's other games that in-game ad spots may show instead of an ad.
enum class ImmersiveCrossPromoGames { First, Second, Third, Fourth, Fifth };
ENUM_NAMES(ImmersiveCrossPromoGames, First, Second, Third, Fourth, Fifth)

// A tile that advertises one of the studio's other games and opens its store link when tapped:
// a picture with the level's toucher in a scene (`id3D`), or an image with a button in the UI.
// Which game each place holds is configuration; a place that holds none hides its tile.
class StaticCrossPromo final : public Component {
 public:
  struct Game {
    std::string name, link;
    std::string picture = "content/crosspromo/art#tile";
  };
  // The table of the places, from the settings.
  static void SetGames(List<Game> games);
  static std::optional<Game> GameAt(ImmersiveCrossPromoGames place);
  // "c_immersiveads_crosspromo_" and the game's name in snake case.
  static std::string EventName(std::string_view gameName);

  ImmersiveCrossPromoGames crossPromoGame = ImmersiveCrossPromoGames::First;
  bool id3D = false;
  bool isLogFirebaseEvent = true;
  FIELDS(Component, crossPromoGame, id3D, isLogFirebaseEvent)

  void OnStart() override;

 private:
  void ButtonDownload();

  std::optional<Game> _game;
};

}  // namespace pondero
