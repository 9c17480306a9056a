// How a thing looks, against how it looked before.
#include <fmt/format.h>

#include "engine/base/strings.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/command.h"
#include "tools/play/look_check.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

Look LookNow(const Target& target) {
  const Ref<Object> object = target.Find();
  if (!object) throw Failure(target.DescribeAbsence());
  const Ref<LevelStageBase> stage = RunningStage();
  return LookOf(object, stage ? stage->GetObject() : Ref<Object>());
}

void NoteLookOf(Player&, const Arguments& arguments) {
  NoteLook(arguments[0], LookNow(Target(arguments[0])));
}

// It looks now as it did when noted: a picture that the stage shows for a while, as that of a
// loss, is judged while it shows.
void ExpectLook(Player&, const Arguments& arguments) {
  const Look* then = NotedLook(arguments[0]);
  if (!then) throw Failure(fmt::format("no look of {} was noted", arguments[0]));
  const std::vector<std::string> changes = LookChanges(*then, LookNow(Target(arguments[0])));
  if (!changes.empty())
    throw Failure(fmt::format("it does not look as it did: {}", Join(changes, ", ")));
}

const CommandTable kLooks{
    {"note look T", NoteLookOf},
    {"expect look T", ExpectLook},
};

}  // namespace
}  // namespace pondero::play
