#include <algorithm>
#include <optional>
#include <random>

#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/trigger_emitter.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/pressable.h"
#include "tools/play/scopes.h"

namespace pondero::play {
namespace {

constexpr double kDragSeconds = 0.1;

// The last gesture again, a tap, or a drag.
struct Poke {
  std::optional<Vec2> from, to;
};

// What a press there lands on, if it is something of the stage rather than nothing or the HUD.
Ref<Object> StageThingAt(const Ref<LevelStageBase>& stage, Vec2 point) {
  if (!Screen::kBox.Contains(point)) return {};
  const Hit hit = Pick(point);
  if (!hit.object || (hit.isUi && !hit.object->IsInside(stage))) return {};
  return hit.object;
}

// For the log of a verbose run.
std::string NameAt(Vec2 point) {
  const Hit hit = Pick(point);
  return hit.object ? hit.object->Path() : "nothing";
}

// A tap on each thing of the stage that takes presses, and a drag of each draggable thing onto
// each thing that feels what touches it.
std::vector<Poke> PokesAt(const Ref<LevelStageBase>& stage) {
  std::vector<Ref<Object>> pressed;
  std::vector<Vec2> things, draggables, goals;
  for (const Ref<Collider>& collider : stage->GetAllInChildren<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Vec2 point = Camera::Main()->WorldToScreen(collider->Bounds().Center());
    const Ref<TriggerEmitter> goal = collider->Get<TriggerEmitter>();
    if (goal && goal->IsActive() && Screen::kBox.Contains(point)) goals.push_back(point);
    const Ref<Object> thing = StageThingAt(stage, point);
    if (!thing || std::ranges::find(pressed, thing) != pressed.end()) continue;
    pressed.push_back(thing);
    things.push_back(point);
    const Ref<Dragger> dragger = thing->Get<Dragger>();
    if (dragger && dragger->IsActive()) draggables.push_back(point);
  }
  for (const Ref<Button>& button : stage->GetAllInChildren<Button>()) {
    if (!button->IsInteractable()) continue;
    if (const auto point = OpenMiddle(button)) things.push_back(*point);
  }
  std::vector<Poke> pokes{{}};
  for (const Vec2 thing : things) pokes.push_back({thing, {}});
  for (const Vec2 from : draggables) {
    for (const Vec2 to : goals) {
      if (Distance(from, to) > 1) pokes.push_back({from, to});
    }
  }
  return pokes;
}

// What an impatient player does as the answer plays out: the last gesture again and a go at
// everything else, until the stage reports. A stage that has already reported takes nothing, and
// a hand that still holds something keeps holding it, as letting go may be a try of its own.
void Fumble(Player& player, const Arguments& arguments) {
  Hand& hand = player.GetHand();
  if (hand.IsDown()) return;
  const Ref<LevelStageBase> stage = RunningStage();
  const auto isUndecided = [&] { return stage && stage->IsPlaying(); };
  if (!isUndecided()) return;
  std::vector<Poke> pokes = PokesAt(stage);
  Log::Debug("fumble: {} ways to try", pokes.size());
  // An answer may play out within a few frames, so each order begins with a poke of its own.
  if (const int order = arguments.Integer(0)) {
    std::swap(pokes[0], pokes[order % pokes.size()]);
    std::shuffle(pokes.begin() + 1, pokes.end(), std::mt19937(order));
  }
  for (const Poke& poke : pokes) {
    if (!isUndecided()) return;
    if (!poke.from) {
      Log::Debug("fumble: the last gesture again");
      hand.Repeat(hand.LastStroke());
    } else if (poke.to) {
      Log::Debug("fumble: drag {} onto {}", NameAt(*poke.from), NameAt(*poke.to));
      hand.Drag(*poke.from, *poke.to, kDragSeconds);
    } else {
      Log::Debug("fumble: tap {}", NameAt(*poke.from));
      hand.Tap(*poke.from);
    }
  }
}

const CommandTable kFumble{{"fumble [N]", Fumble}};

}  // namespace
}  // namespace pondero::play
