#pragma once

#include "engine/scene/scene.h"
#include "game/core/ui/layout_base.h"

namespace pondero {

// A page with a button for each of the makers' other games, which the settings name.
class OtherGamesPage : public LayoutBase {
 public:
  // The settings may name more; the last place of the makers' table is not advertised.
  static constexpr int kMaxShownGames = 5;

  Template gameButtonTemplate;
  Ref<Object> gameButtons, withGames, withoutGames;
  FIELDS(LayoutBase, gameButtonTemplate, gameButtons, withGames, withoutGames)

  void OnCreate() override;

 protected:
  std::string _source;
};

class OurOtherGamesLayout final : public OtherGamesPage {
 public:
  static Task<> InitializeAndNavigateAsync(std::string source);
};

// What Play leads to when every level has been won.
class FinalCrossPromoLayout final : public OtherGamesPage {
 public:
  static Task<> InitializeAndNavigateAsync();
  void OnBackButtonSignalReceived() override;
};

}  // namespace pondero
