/*
 * Builds a page with a button for each configured game up to the limit, or switches to a separate
 * view when there are none. Both variants set _source on the page before navigating to it. A click
 * reports that source with the game's name and then opens the link.
 */
#include "game/screens/other_games/other_games_layouts.h"

#include <ranges>

#include "engine/base/app_config.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_manager.h"
#include "game/screens/settings/outbound_links.h"

namespace pondero {

REGISTER_COMPONENT(OurOtherGamesLayout);
REGISTER_COMPONENT(FinalCrossPromoLayout);

void OtherGamesPage::OnCreate() {
  LayoutBase::OnCreate();
  const List<LinkSettings::Game>& games = Config<LinkSettings>().otherGames;
  withGames->SetActive(!games.empty());
  withoutGames->SetActive(games.empty());
  // With seven games configured, the first five get a button; a shorter list is taken whole.
  for (const LinkSettings::Game& game : games | std::views::take(kMaxShownGames)) {
    const Ref<Object> button = gameButtonTemplate.Instantiate(gameButtons);
    button->SetName(game.name);
    button->GetInChildren<Label>(Inactive::Include)->SetPlainText(game.name);
    // The game is captured by value, as the handler outlives the loop, while _source is read at
    // the click and so names the latest navigation.
    On(button->Get<Button>()->onClick, [this, game] {
      FirebaseConstants::SendOtherGamesEvent(game.name, _source);
      OpenWithSafeExit(game.link);
    });
  }
}

Task<> OurOtherGamesLayout::InitializeAndNavigateAsync(std::string source) {
  const auto page = co_await UIManager::GetUIAsync<OurOtherGamesLayout>();
  page->_source = std::move(source);
  co_await page->NavigateFromActiveLayoutAsync();
}

Task<> FinalCrossPromoLayout::InitializeAndNavigateAsync() {
  const auto page = co_await UIManager::GetUIAsync<FinalCrossPromoLayout>();
  page->_source = "final";
  co_await page->NavigateFromActiveLayoutAsync();
}

void FinalCrossPromoLayout::OnBackButtonSignalReceived() { LevelManager::ReturnHomepage(); }

}  // namespace pondero
