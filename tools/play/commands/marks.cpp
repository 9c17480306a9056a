/*
 * Waits for a level's tick or cross to appear and grow, then checks that its box covers none of
 * the named targets. The first covered one ends the command with a Failure that gives the covered
 * share. Nothing is pressed here: the mark has to come from what went before.
 */
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/level/level_controller.h"
#include "tools/play/command.h"
#include "tools/play/covered.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

// A stage's own gag plays before its mark shows, and may last some seconds.
constexpr double kMarkSeconds = 10;
// The mark grows in; by then it is about its full size, as the film takes it.
constexpr double kGrownSeconds = 0.6;

// If both are active the tick is returned; null means that neither is.
Ref<Object> ShownMark(const LevelController& level) {
  if (level.successIcon && level.successIcon->IsActiveSelf()) return level.successIcon;
  if (level.wrongIcon && level.wrongIcon->IsActiveSelf()) return level.wrongIcon;
  return nullptr;
}

void ExpectMarkClear(Player& player, const Arguments& arguments) {
  const auto level = FindComponent<LevelController>();
  if (!level) throw Failure("no level is being played");
  if (!player.WaitUntil([&] { return ShownMark(*level) != nullptr; }, kMarkSeconds))
    throw Failure(fmt::format("no tick or cross showed within {} s", kMarkSeconds));
  player.Wait(kGrownSeconds);
  // Looked up again, since the mark may have gone or changed during the wait.
  const Ref<Object> mark = ShownMark(*level);
  if (!mark) throw Failure("the mark went before it had grown");
  const Box markBox = mark->Get<Renderer>()->Bounds();
  // Targets are judged in turn against the one box taken above; a share of 0.25 reads as 25%.
  for (size_t index = 0; index < arguments.Count(); ++index) {
    const Target target(arguments[index]);
    if (!target.IsShown()) throw Failure(target.DescribeAbsence());
    const std::vector<Covered> covered = CoveredBy(markBox, *target.Find());
    if (covered.empty()) continue;
    throw Failure(fmt::format("the {} covers {:.0f}% of {}",
                              mark == level->successIcon ? "tick" : "cross", 100 * covered[0].share,
                              covered[0].renderer->Path()));
  }
}

const CommandTable kMarks{
    {"expect mark clear T [T...]", ExpectMarkClear},
};

}  // namespace
}  // namespace pondero::play
