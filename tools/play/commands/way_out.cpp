// Whatever has happened, the player must be able to go on, and to get home.
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "game/core/pause/game_pause.h"
#include "game/core/ui/ui_manager.h"
#include "game/desktop/help/pc_mouse_tutorial.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "game/level/stage/level_stage_base.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/widgets/small_buttons.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/pressable.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kResponseSeconds = 45;
constexpr double kLeaveSeconds = 120;
constexpr double kSecondsToRead = 0.6;
// After so many tries at one screen, the player tries its other buttons too.
constexpr int kPatientTries = 6;

// Gathers for a failure message what could be holding the player up. Of the pause holders, only
// those in effect are named.
std::string DescribeStandstill() {
  std::string text = DescribeSituation() + "; screens:";
  for (const Ref<UIBase>& screen : UIManager::NavigationStack()) text += " " + screen->Name();
  if (IsInputBlocked()) text += "; input is blocked";
  if (UIManager::IsBackButtonBlocked()) text += "; the back key is blocked";
  for (const auto& holder : GamePause::Holders()) {
    if (holder.isEffective) text += "; paused by " + holder.name;
  }
  return text;
}

// The level menu pauses the game too, and has buttons of its own.
bool IsLevelMenuOpen() {
  const Ref<GameplayLayout> gameplay = UIManager::ActiveLayout().As<GameplayLayout>();
  return gameplay && gameplay->levelMenuButton && gameplay->levelMenuButton->IsOn();
}

bool IsInterrupted() {
  return TopCard() || TopPopup() || PcMouseTutorial::IsOpen() || FindComponent<TutorialOverlay>() ||
         IsLevelMenuOpen();
}

// The order matters: a card or the mouse help counts before blocked input is looked at. After
// that, input must be free and some button open, and only then is the pause judged, screen by
// screen.
bool IsResponsive() {
  if (TopCard() || PcMouseTutorial::IsOpen()) return true;
  if (IsInputBlocked() || OpenButtons().empty()) return false;
  // Popups and the level menu may pause the game rightly, so an open button is enough there.
  if (IsInterrupted()) return true;
  const Ref<LayoutBase> layout = UIManager::ActiveLayout();
  // Outside a level, only the home screen must not be paused.
  if (!layout.As<GameplayLayout>()) return !layout.As<HomeLayout>() || !GamePause::IsPaused();
  // Once a level is over the stage need not be playable, so either result being shown is enough.
  const bool isOver = Target("successItemsHolder").IsShown() || Target("failItemsHolder").IsShown();
  return isOver || (IsStagePlayable() && !GamePause::IsPaused());
}

void ExpectResponsive(Player& player, const Arguments&) {
  if (!player.WaitUntil(IsResponsive, kResponseSeconds))
    throw Failure(fmt::format("stuck for {} s: {}", kResponseSeconds, DescribeStandstill()));
}

// An interruption counts as responsive, so it is ruled out separately; the play button must also
// have an open point to press.
bool IsIdleAtHome() {
  return UIManager::ActiveLayout().As<HomeLayout>() && !IsInterrupted() && IsResponsive() &&
         OpenMiddle(Target("HomeLayout/playButton").Find());
}

// Makes one move at most, and the first that applies wins: a random button, a known button, a tap
// on the page, then Escape.
void TryWayOut(Player& player, int tries) {
  Hand& hand = player.GetHand();
  // With a patience of 6, tries 7, 9 and 11 pick at random, while 8 and 10 take the usual way
  // again.
  if (const List<Vec2> buttons = OpenButtons();
      tries > kPatientTries && tries % 2 && !buttons.empty())
    return hand.Tap(Random::Pick(buttons));
  for (const char* name : {"QuitLevelPopup/quitButton", "claimButton"}) {
    if (const auto point = OpenMiddle(Target(name).Find())) return hand.Tap(*point);
  }
  if (const auto page = OnwardTap()) return hand.Tap(*page);
  hand.Strike(Key::Escape);
}

void GoHome(Player& player, const Arguments&) {
  // An earlier command may have left the hand down, so it is lifted before any tap.
  if (player.GetHand().IsDown()) player.GetHand().Release();
  const double deadline = Time::Real() + kLeaveSeconds;
  Ref<Component> screen;
  // The wait is for home to be disturbed. Only when it stays idle for the whole 1.2 s does the
  // loop end, so a popup that opens just after arrival is still dealt with.
  for (int tries = 0; player.WaitUntil(std::not_fn(IsIdleAtHome), 2 * kSecondsToRead); ++tries) {
    if (Time::Real() > deadline)
      throw Failure(fmt::format("no way home in {} s: {}", kLeaveSeconds, DescribeStandstill()));
    player.Wait(kSecondsToRead);
    const List<Ref<Component>> scopes = Scopes();
    // A new scope in first place starts the count again, so random presses come only after
    // repeated tries at the same one. An empty list leaves the count as it is.
    if (!scopes.empty() && std::exchange(screen, scopes[0]) != scopes[0]) tries = 0;
    // Home is checked again because things may have changed during the wait. While input is
    // blocked nothing is pressed, unless a card is up.
    if (!IsIdleAtHome() && (TopCard() || !IsInputBlocked())) TryWayOut(player, tries);
  }
}

const CommandTable kWayOut{
    {"expect responsive", ExpectResponsive},
    {"go home", GoHome},
};

}  // namespace
}  // namespace pondero::play
