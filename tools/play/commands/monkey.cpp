#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/desktop/menu/pc_controls_menu.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/pressable.h"
#include "tools/play/scopes.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

bool OneIn(int chances) { return Random::Range(0, chances) == 0; }

Vec2 AnyPoint() {
  return {Random::Range(0.f, Screen::kWidth), Random::Range(0.f, Screen::kHeight)};
}

// Most of the screen does nothing, so the monkey mostly goes for what does: in a stage its things,
// elsewhere the buttons.
Vec2 SomePoint() {
  if (OneIn(6)) return AnyPoint();
  const Ref<LevelStageBase> stage = RunningStage();
  const bool isInStage = stage && stage->IsPlaying() && !TopPopup() && !TopCard();
  List<Vec2> points;
  if (isInStage && !OneIn(15)) {
    for (const Ref<Collider>& collider : FindAllComponents<Collider>())
      points.push_back(Camera::Main()->WorldToScreen(collider->Bounds().Center()));
  } else {
    points = OpenButtons();
  }
  return points.empty() ? AnyPoint() : Screen::kBox.ClosestPoint(Random::Pick(points));
}

void Idle(Player& player) { player.Wait(Random::Range(0.f, 1.5f)); }

void Tap(Player& player) { player.GetHand().Tap(SomePoint()); }

void Hammer(Player& player) {
  const Vec2 point = SomePoint();
  for (int taps = Random::Range(2, 6); taps > 0; --taps) player.GetHand().Tap(point);
}

void GlideTo(Player& player, Vec2 goal) {
  player.GetHand().Glide([goal] { return goal; }, Random::Range(0.05f, 0.6f));
}

void GoBack(Player& player) { player.GetHand().Strike(Key::Escape); }

// Sometimes for so long that lives come back, or the day changes.
void StepOut(Player& player) {
  player.SetFocus(false);
  Idle(player);
  if (OneIn(4)) Time::ShiftUtc(Random::Range(0.f, 100'000.f));
  player.SetFocus(true);
}

// Now and then something comes between the press and its end.
void LetGo(Player& player) {
  if (OneIn(25)) OneIn(2) ? GoBack(player) : StepOut(player);
  if (player.GetHand().IsDown()) player.GetHand().Release();
}

void Drag(Player& player) {
  player.GetHand().Press(SomePoint());
  do GlideTo(player, SomePoint());
  while (OneIn(4));
  player.Step(Random::Range(0, 5));
  LetGo(player);
}

// A long press, and then a slide: sideways it pinches, and upwards it leaves a finger.
void UseWheel(Player& player) {
  const Vec2 point = SomePoint();
  player.GetHand().Press(point);
  player.Wait(Random::Range(0.5f, 1.2f));
  const Vec2 slide =
      OneIn(3) ? Vec2(0, RadialWheel::Radius) : Vec2(Random::Range(-500.f, 500.f), 0);
  GlideTo(player, Screen::kBox.ClosestPoint(point + slide));
  LetGo(player);
}

// Picks a motion from the controls menu, or holds one and slides.
void MovePhone(Player& player) {
  const auto button = OpenMiddle(Target("PcMotionButton").Find());
  if (!button) return;
  player.GetHand().Tap(*button);
  player.Wait(Random::Range(0.2f, 0.8f));
  const Ref<MotionFan> fan = FindComponent<MotionFan>();
  if (!fan || fan->Controls().empty()) return;
  player.GetHand().Press(PcControlsUi::BoxOf(Random::Pick(fan->Controls())).Center() +
                         Screen::kBox.Center());
  if (OneIn(3)) {
    player.Wait(1.2);
    GlideTo(player, AnyPoint());
  }
  LetGo(player);
}

void Scroll(Player& player) {
  player.GetHand().Jump(SomePoint());
  Input::Push(input::Wheel{{0, Random::Range(-8.f, 8.f)}});
}

// Each as often as its weight says.
constexpr std::pair<void (*)(Player&), int> kAntics[] = {
    {Tap, 40},      {Drag, 26},  {Hammer, 8}, {Idle, 8},    {UseWheel, 7},
    {MovePhone, 4}, {Scroll, 3}, {GoBack, 2}, {StepOut, 2},
};
constexpr int kTotalWeight = 100;

void DoSomething(Player& player) {
  int roll = Random::Range(0, kTotalWeight);
  for (const auto& [antic, weight] : kAntics) {
    roll -= weight;
    if (roll < 0) return antic(player);
  }
}

// Plays at random. Only a logged exception or a crash fails it.
void Monkey(Player& player, const Arguments& arguments) {
  if (player.GetHand().IsDown()) player.GetHand().Release();
  const double end = Time::Real() + arguments.Number(0);
  while (Time::Real() < end) {
    DoSomething(player);
    player.Step(Random::Range(0, 10));
  }
}

const CommandTable kMonkey{{"monkey S", Monkey}};

}  // namespace
}  // namespace pondero::play
