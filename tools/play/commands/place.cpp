// Where a thing stands, and how it is turned.
#include <fmt/format.h>

#include <cmath>

#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kExpectSeconds = 2;
constexpr float kNear = 0.05f;  // units
constexpr float kNearTurn = 1;  // degrees

Vec2 PlaceOf(const std::string& text) {
  const size_t comma = text.find(',');
  try {
    if (comma != std::string::npos)
      return {std::stof(text.substr(0, comma)), std::stof(text.substr(comma + 1))};
  } catch (const std::exception&) {
  }
  throw Failure(fmt::format("{} is no place: write x,y in world units", text));
}

// The thing's pivot comes to lie at the place, within a twentieth of a unit, within 2 s.
void ExpectAt(Player& player, const Arguments& arguments) {
  const Target target(arguments[0]);
  const Vec2 place = PlaceOf(arguments[1]);
  const auto isThere = [&] {
    const Ref<Object> object = target.Find();
    return object && Distance(object->Position().XY(), place) <= kNear;
  };
  if (player.WaitUntil(isThere, kExpectSeconds)) return;
  const Ref<Object> object = target.Find();
  if (!object) throw Failure(target.DescribeAbsence());
  throw Failure(fmt::format("expected it at {:.2f},{:.2f} within {} s, but it is at {:.2f},{:.2f}",
                            place.x, place.y, kExpectSeconds, object->Position().x,
                            object->Position().y));
}

// The thing comes to be turned so, in the world, within a degree, within 2 s.
void ExpectTurned(Player& player, const Arguments& arguments) {
  const Target target(arguments[0]);
  float degrees = 0;
  try {
    degrees = std::stof(arguments[1]);
  } catch (const std::exception&) {
    throw Failure(fmt::format("{} is no angle: write degrees", arguments[1]));
  }
  const auto turn = [&](const Ref<Object>& object) { return object->Angles().z; };
  const auto isSo = [&] {
    const Ref<Object> object = target.Find();
    return object && std::abs(std::remainder(turn(object) - degrees, 360.f)) <= kNearTurn;
  };
  if (player.WaitUntil(isSo, kExpectSeconds)) return;
  const Ref<Object> object = target.Find();
  if (!object) throw Failure(target.DescribeAbsence());
  throw Failure(
      fmt::format("expected it turned {:.1f} degrees within {} s, but it is turned {:.1f}", degrees,
                  kExpectSeconds, turn(object)));
}

const CommandTable kPlace{
    {"expect at T PLACE", ExpectAt},
    {"expect turned T DEGREES", ExpectTurned},
};

}  // namespace
}  // namespace pondero::play
