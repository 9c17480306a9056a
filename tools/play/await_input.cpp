/*
 * Polls the game through the player's WaitUntil, dismissing what interrupts, until the stage is
 * playable or a calm has lasted.
 */
#include "tools/play/await_input.h"

#include "engine/input/input_event.h"
#include "game/level/level_manager.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kTimeout = 30;
// One screen may follow another after a few frames in which nothing blocks the player.
constexpr int kCalmFrames = 20;

}  // namespace

void AwaitInput(Player& player) {
  int calmFrames = 0;
  // This condition also acts: a check may tap or press Escape before it answers.
  const auto takesInput = [&] {
    const Target gotIt("FailSystemInfoPopup/gotIt");
    const bool isInterrupted = player.isNewcomer && TopPopup() && gotIt.IsShown();
    if (isInterrupted) player.GetHand().Tap(gotIt.Middle());
    if (TopCard()) player.GetHand().Strike(Key::Escape);
    if (IsStagePlayable() && !IsInputBlocked()) return true;
    // A popup counts as calm, except the one just tapped away for a newcomer.
    const bool calm = !isInterrupted && !IsInputBlocked() &&
                      (TopPopup() || !LevelManager::IsCurrentLevelPlaying());
    // The calm checks must be consecutive: a block after 19 starts the count again from zero.
    calmFrames = calm ? calmFrames + 1 : 0;
    return calmFrames >= kCalmFrames;
  };
  if (!player.WaitUntil(takesInput, kTimeout))
    throw Failure(
        fmt::format("the game took no input for {} s: {}", kTimeout, DescribeSituation()));
}

}  // namespace pondero::play
