// Getting from one level to the next as a player does, through whatever the game shows on the way.
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/core/services/level_identity.h"
#include "game/desktop/help/pc_mouse_tutorial.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/pressable.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kTimeout = 120;
constexpr double kSecondsToRead = 0.5;
// The help for the mouse opens a second into a level.
constexpr double kSecondsToSettle = 1.2;

// What leads onwards when nothing is in the way.
bool PressOnwards(Player& player) {
  for (const char* name : {"claimButton", "baseRewardButton", "playButton"}) {
    if (const Target button(name); button.IsShown()) {
      player.GetHand().Tap(button.Middle());
      return true;
    }
  }
  return false;
}

// Follows a tutorial's hand, takes a gift, and backs out of ads and other popups.
bool DealWithInterruption(Player& player) {
  if (const auto tutorial = FindComponent<TutorialOverlay>()) {
    if (const Ref<Rect> target = tutorial->Target())
      player.GetHand().Tap(Camera::Main()->WorldToScreen(target->WorldBox().Center()));
    return true;
  }
  if (!TopCard() && !TopPopup() && !PcMouseTutorial::IsOpen()) return false;
  // A page that goes on at a tap anywhere, such as a reward's, is tapped.
  if (const auto page = OnwardTap(); !TopCard() && page) {
    player.GetHand().Tap(*page);
    return true;
  }
  if (TopCard() || !Target("claimButton").IsShown() || !PressOnwards(player))
    player.GetHand().Strike(Key::Escape);
  return true;
}

void GoOnUntil(Player& player, const std::function<bool()>& isThere) {
  player.isNewcomer = true;
  const double deadline = Time::Real() + kTimeout;
  while (Time::Real() < deadline) {
    if (isThere()) return;
    if (!DealWithInterruption(player) && !IsInputBlocked()) PressOnwards(player);
    player.Wait(kSecondsToRead);
  }
  throw Failure(fmt::format("did not get there in {} s: {}", kTimeout, DescribeSituation()));
}

void ReachLevel(Player& player, const Arguments& arguments) {
  const std::string levelID = fmt::format("{}{}", kMainLevelIDPrefix, arguments.Integer(0));
  const auto isUndisturbed = [&] {
    return IsIn(levelID) && IsStagePlayable() && !IsInputBlocked() && !TopCard() &&
           !PcMouseTutorial::IsOpen() && !FindComponent<TutorialOverlay>();
  };
  GoOnUntil(player,
            [&] { return !player.WaitUntil(std::not_fn(isUndisturbed), kSecondsToSettle); });
}

const CommandTable kReach{
    {"reach ID", ReachLevel},
    {"reach screen T",
     [](Player& player, const Arguments& arguments) {
       GoOnUntil(player, [target = Target(arguments[0])] { return target.IsShown(); });
     }},
};

}  // namespace
}  // namespace pondero::play
