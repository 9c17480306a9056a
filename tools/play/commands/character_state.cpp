// What a character is doing.
#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kExpectSeconds = 2;

// Null both when nothing is found for the target and when what is found has no animator;
// ExpectState tells the two apart once the wait has failed.
Ref<Animator> AnimatorOf(const Target& target) {
  const Ref<Object> object = target.Find();
  return object ? object->GetInChildren<Animator>() : Ref<Animator>();
}

// The character on or beneath T comes to be in that state within 2 s.
void ExpectState(Player& player, const Arguments& arguments) {
  const Target target(arguments[0]);
  const std::string& state = arguments[1];
  // Looks the target up anew at each check, so a character that appears or is replaced during the
  // wait still counts.
  const auto isIn = [&] {
    const Ref<Animator> animator = AnimatorOf(target);
    return animator && animator->state == state;
  };
  if (player.WaitUntil(isIn, kExpectSeconds)) return;
  const Ref<Animator> animator = AnimatorOf(target);
  if (!animator) {
    // Absence is ruled out first, so that "is no character" is said only of a thing that exists.
    if (!target.Find()) throw Failure(target.DescribeAbsence());
    throw Failure(fmt::format("{} is no character", arguments[0]));
  }
  throw Failure(fmt::format("expected it {} within {} s, but it is {}", state, kExpectSeconds,
                            animator->state.empty() ? "idle" : animator->state));
}

const CommandTable kCharacterState{
    {"expect state T STATE", ExpectState},
};

}  // namespace
}  // namespace pondero::play
