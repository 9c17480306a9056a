// How a thing looks, against how it looked before.
#include <fmt/format.h>

#include "engine/base/strings.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/command.h"
#include "tools/play/look_check.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kExpectSeconds = 2;

Look LookNow(const Target& target) {
  const Ref<Object> object = target.Find();
  if (!object) throw Failure(target.DescribeAbsence());
  const Ref<LevelStageBase> stage = RunningStage();
  return LookOf(object, stage ? stage->GetObject() : Ref<Object>());
}

void NoteLookOf(Player&, const Arguments& arguments) {
  NoteLook(arguments[0], LookNow(Target(arguments[0])));
}

// It comes to look as it did when noted, within 2 s.
void ExpectLook(Player& player, const Arguments& arguments) {
  const Look* then = NotedLook(arguments[0]);
  if (!then) throw Failure(fmt::format("no look of {} was noted", arguments[0]));
  const Target target(arguments[0]);
  std::vector<std::string> changes;
  const auto isAlike = [&] {
    changes = LookChanges(*then, LookNow(target));
    return changes.empty();
  };
  if (player.WaitUntil(isAlike, kExpectSeconds)) return;
  throw Failure(fmt::format("it does not look as it did within {} s: {}", kExpectSeconds,
                            Join(changes, ", ")));
}

const CommandTable kLooks{
    {"note look T", NoteLookOf},
    {"expect look T", ExpectLook},
};

}  // namespace
}  // namespace pondero::play
