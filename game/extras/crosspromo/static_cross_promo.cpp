/*
 * Fills an advertising tile from a shared table of games and sends its taps to the store. SetGames
 * has to run before a tile starts, because OnStart copies its game once and later changes to the
 * table do not reach it.
 */
#include "game/extras/crosspromo/static_cross_promo.h"

#include "engine/base/global.h"
#include "engine/base/seam.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/level/tools/toucher.h"
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "platform/links.h"

namespace pondero {
namespace {

// Held through Global, so all tiles read one list; while it is empty, a tile that starts hides
// itself.
struct Table {
  List<StaticCrossPromo::Game> games;
};

}  // namespace

REGISTER_COMPONENT(StaticCrossPromo);

void StaticCrossPromo::SetGames(List<Game> games) { Global<Table>().games = std::move(games); }

std::optional<StaticCrossPromo::Game> StaticCrossPromo::GameAt(ImmersiveCrossPromoGames place) {
  const List<Game>& games = Global<Table>().games;
  const auto index = static_cast<size_t>(place);
  // With three games in the list, Fourth has index 3 and gets none.
  if (index >= games.size()) return std::nullopt;
  return games[index];
}

// Other characters become one underscore per run, and none at either end: "Word Cube: 2" gives
// "word_cube_2".
std::string StaticCrossPromo::EventName(std::string_view gameName) {
  std::string snake;
  for (const char c : gameName) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      snake += c;
    } else if (c >= 'A' && c <= 'Z') {
      snake += static_cast<char>(c - 'A' + 'a');
    } else if (!snake.empty() && snake.back() != '_') {
      snake += '_';
    }
  }
  while (snake.ends_with('_')) snake.pop_back();
  return "c_immersiveads_crosspromo_" + snake;
}

void StaticCrossPromo::OnStart() {
  _game = GameAt(crossPromoGame);
  // Returns before any handler is connected, so a hidden tile needs no picture.
  if (!_game) return GetObject()->Hide();
  const Picture picture = Picture::Load(_game->picture);
  if (id3D) {
    GetObject()->Get<Sprite>()->image = picture;
    On(GetObject()->Get<Toucher>()->onPress, [this] { ButtonDownload(); });
  } else {
    GetObject()->Get<Image>()->image = picture;
    On(GetObject()->Get<Button>()->onClick, [this] { ButtonDownload(); });
  }
}

void StaticCrossPromo::ButtonDownload() {
  if (!_game) return;
  AppOpenAdAdapter::SetSafeExit();
  Seam<platform::ILinks>().Open(_game->link);
  if (isLogFirebaseEvent) FirebaseEventManager::SendEvent(EventName(_game->name));
}

}  // namespace pondero
