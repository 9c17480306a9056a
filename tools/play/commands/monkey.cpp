#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/pointer_handler.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "tools/play/command.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

// Most of the screen does nothing, so two times in three the monkey goes for something that does.
Vec2 SomePoint() {
  const List<Ref<IPointerHandler>> handlers = FindAllComponents<IPointerHandler>();
  if (!handlers.empty() && Random::Range(0, 3) > 0) {
    const Vec2 place = Random::Pick(handlers).As<Component>()->Position();
    return Screen::kBox.ClosestPoint(Camera::Main()->WorldToScreen(place));
  }
  return {Random::Range(0.f, Screen::kWidth), Random::Range(0.f, Screen::kHeight)};
}

void DoSomething(Player& player) {
  Hand& hand = player.GetHand();
  const Vec2 point = SomePoint();
  const int roll = Random::Range(0, 100);
  if (roll < 55) {
    hand.Tap(point);
  } else if (roll < 90) {
    hand.Drag(point, SomePoint(), Random::Range(0.05f, 0.6f));
  } else if (roll < 93) {
    hand.Strike(Key::Escape);
  } else {
    player.Wait(Random::Range(0.f, 1.5f));
  }
  player.Step(Random::Range(0, 10));
}

// Plays at random. Only a logged exception or a crash fails it.
void Monkey(Player& player, const Arguments& arguments) {
  if (player.GetHand().IsDown()) player.GetHand().Release();
  const double end = Time::Real() + arguments.Number(0);
  while (Time::Real() < end) DoSomething(player);
}

const CommandTable kMonkey{{"monkey S", Monkey}};

}  // namespace
}  // namespace pondero::play
