#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/base/data_node.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/level/level_manager.h"
#include "game/level/stage/level_stage_base.h"
#include "tools/play/alike.h"
#include "tools/play/await_input.h"
#include "tools/play/card_check.h"
#include "tools/play/command.h"
#include "tools/play/drawn_pixels.h"
#include "tools/play/player.h"
#include "tools/play/scopes.h"
#include "tools/play/stage_solution.h"
#include "tools/play/target.h"
#include "tools/play/touch_check.h"
#include "tools/play/unseen_check.h"

namespace pondero::play {
namespace {

// What others drawn over a thing that the solution needs may hide of it in the first picture.
constexpr float kMostHidden = 0.25f;
// The share of a needed thing that another needed thing drawn over it may hide.
constexpr float kMostOverlapped = 0.05f;
// What shows of a thing takes the presses on it, to its points and the outlines of its arms: no
// more than a smudge of its rim, a few pixels, may give them to another.
constexpr int kMostGivenAway = 3;
// Beyond this share of what shows of it, presses on a thing that take nothing leave it out.
constexpr float kMostUntaken = 0.5f;
// A touch area may reach a finger's breadth past what its thing draws, as a thin thing's does;
// beyond this share of it past that, it takes presses meant for what lies around.
constexpr float kFinger = 0.3f;
constexpr float kMostBeyond = 0.35f;
// What shows of a thing further than this past its touch area, and more of it than a fingertip
// covers, is a part of it that a press misses.
constexpr float kPastTheArea = 0.2f;
constexpr float kFingertip = 0.1f;

// The gestures whose first target the player presses or drags.
bool PressesItsTarget(const Line& line) {
  static const std::set<std::string, std::less<>> kPressing{"tap",  "double", "press", "hold",
                                                            "drag", "swipe",  "pinch"};
  return line.words.size() >= 2 && kPressing.contains(line.words[0]);
}

std::optional<Vec2> PlaceIn(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 2) return {};
  const auto x = ParseNumber(parts[0]), y = ParseNumber(parts[1]);
  if (!x || !y) return {};
  return Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

// What of the world a press at the point takes. What lies under the HUD does not show there.
Ref<Object> TakenAt(Vec2 world) { return PickWorld(Camera::Main()->WorldToScreen(world)); }

// Where a press takes the thing: its own colliders and those of its parts that take presses, not
// one beneath it that a press goes through, as a place that only feels what is brought to it.
std::vector<Ref<Collider>> TouchAreasOf(const Ref<Object>& thing) {
  std::vector<Ref<Collider>> areas;
  for (const Ref<Collider>& collider : thing->GetAllInChildren<Collider>()) {
    if (collider->IsActiveAndEnabled() && TakesPresses(collider->GetObject()))
      areas.push_back(collider);
  }
  return areas;
}

std::string PathOf(const Ref<Object>& stage, const Ref<Object>& object) {
  return object->Path().substr(stage->Parent()->Path().size() + 1);
}

constexpr std::string_view kToMend = "content/level/drawings_to_mend.yaml";

// What the list beside a level's scene lets pass, as the level is meant: under each kind, paths
// such as Stage2/rug/key, each with all beneath it, and why; and what the list of those still to
// be mended names of the level. An entry that nothing needed is a fault, so that the lists keep to
// what is so and the second only shrinks.
class Reasons {
 public:
  explicit Reasons(int levelNo) : _file(fmt::format("levels/{:03}/drawn.yaml", levelNo)) {
    if (std::filesystem::exists(AssetPath(_file))) {
      const DataNode root = LoadYaml(AssetPath(_file));
      root.AllowKeys({"mayHide", "mayOverlap", "mayMissPresses", "mayMissEnds"});
      for (const auto& [kind, entries] : root.Entries()) {
        for (const auto& [path, why] : entries.Entries())
          _entries.push_back({_file, kind, path, why.AsString()});
      }
    }
    const DataNode toMend =
        LoadYaml(AssetPath(std::string(kToMend)))[fmt::format("{:03}", levelNo)];
    if (!toMend.IsMapping()) return;
    toMend.AllowKeys({"mayHide", "mayOverlap", "mayMissPresses", "mayMissEnds"});
    for (const auto& [kind, paths] : toMend.Entries()) {
      for (const DataNode& path : paths.Items())
        _entries.push_back({std::string(kToMend), kind, path.AsString(), "still to be mended"});
    }
  }

  // Why the level lets it be, if it does.
  std::optional<std::string> Why(std::string_view kind, const std::string& path) {
    for (Entry& entry : _entries) {
      if (entry.kind != kind || (path != entry.path && !path.starts_with(entry.path + "/")))
        continue;
      entry.isUsed = true;
      return entry.why;
    }
    return {};
  }

  // What a list lets pass that the check no longer names: a fault in the level's own list, and
  // in the list of those still to be mended, which others' mends shorten, a reminder.
  void Judge(Player& player, std::vector<std::string>& faults) const {
    for (const Entry& entry : _entries) {
      if (entry.isUsed) continue;
      const std::string text = fmt::format("{}: {} lets {} pass, which needs it no longer",
                                           entry.file, entry.kind, entry.path);
      if (entry.file == kToMend)
        player.Note(text + ": take it off");
      else
        faults.push_back(text);
    }
  }

 private:
  struct Entry {
    std::string file, kind, path, why;
    bool isUsed = false;
  };
  std::string _file;
  std::vector<Entry> _entries;
};

struct Found {
  std::string kind, path, what;
};

class StageLook {
 public:
  StageLook(const Ref<LevelStageBase>& stage, int levelNo, int stageNo)
      : _stage(stage->GetObject()), _levelNo(levelNo), _stageNo(stageNo) {}

  std::vector<Found> Run() {
    CheckNeeded();
    for (const Ref<Object>& thing : Touchable(_stage)) CheckTouch(thing);
    return std::move(_found);
  }

 private:
  // The things that the stage's solution presses or drags, as they stand when it begins.
  std::vector<Ref<Object>> Needed() const {
    std::vector<Ref<Object>> needed;
    for (const Line& line : LoadStageSolution(_levelNo, _stageNo).lines) {
      if (!PressesItsTarget(line)) continue;
      Ref<Object> thing = Target(line.words[1]).Find();
      if (!thing) {
        if (const auto place = PlaceIn(line.words[1])) thing = TakenAt(*place);
      }
      if (!thing || !thing->IsActiveInHierarchy() || !thing->IsInside(_stage)) continue;
      if (std::ranges::find(needed, thing) == needed.end()) needed.push_back(thing);
    }
    return needed;
  }

  static std::vector<Ref<Object>> Touchable(const Ref<Object>& object) {
    std::vector<Ref<Object>> found;
    if (!object->IsActiveInHierarchy()) return found;
    if (TakesPressesNow(object)) found.push_back(object);
    for (const Ref<Object>& child : object->Children()) {
      for (Ref<Object>& thing : Touchable(child)) found.push_back(std::move(thing));
    }
    return found;
  }

  const ThingPixels& PixelsOf(const Ref<Object>& thing) {
    auto known = _pixels.find(thing.Peek());
    if (known == _pixels.end()) known = _pixels.emplace(thing.Peek(), _view.Of(thing)).first;
    return known->second;
  }

  std::string Where(const PixelMask& mask) const {
    const Vec2 middle = mask.Middle();
    const Vec2 world = _view.World(static_cast<int>(middle.x), static_cast<int>(middle.y));
    return fmt::format("{:.2f},{:.2f}", world.x, world.y);
  }

  void Find(std::string kind, const Ref<Object>& thing, std::string what) {
    _found.push_back({std::move(kind), PathOf(_stage, thing), std::move(what)});
  }

  void CheckNeeded() {
    const std::vector<Ref<Object>> needed = Needed();
    for (const Ref<Object>& thing : needed) {
      const ThingPixels& pixels = PixelsOf(thing);
      const std::optional<Box> box = DrawingInWorld(thing);
      if (pixels.drawn.Count() == 0 || !box || IsScenery(*box)) continue;
      PixelMask hiddenMask = pixels.drawn.Minus(pixels.seen);
      for (const Ref<Object>& other : needed) {
        if (other != thing && AreAlike(thing, other))
          hiddenMask = hiddenMask.Minus(PixelsOf(other).shown);
      }
      const float hidden = static_cast<float>(hiddenMask.Count()) / pixels.drawn.Count();
      if (hidden > kMostHidden)
        Find("mayHide", thing,
             fmt::format("{:.0f}% of what it draws is hidden by what is drawn over it",
                         100 * hidden));
    }
    for (const Ref<Object>& thing : needed) {
      for (const Ref<Object>& other : needed) {
        if (thing->IsInside(other) || other->IsInside(thing) || AreAlike(thing, other)) continue;
        const ThingPixels &under = PixelsOf(thing), &over = PixelsOf(other);
        const int all = under.drawn.Count();
        if (all == 0) continue;
        const PixelMask hidden = under.drawn.Minus(under.seen).And(over.shown);
        const float share = static_cast<float>(hidden.Count()) / all;
        if (share > kMostOverlapped)
          Find("mayOverlap", thing,
               fmt::format("{}, also needed, is drawn over {:.0f}% of it, about {}",
                           PathOf(_stage, other), 100 * share, Where(hidden)));
      }
    }
  }

  void CheckTouch(const Ref<Object>& thing) {
    const ThingPixels& pixels = PixelsOf(thing);
    const int shownCount = pixels.shown.Count();
    const std::optional<Box> box = DrawingInWorld(thing);
    if (shownCount == 0 || !box || IsScenery(*box)) return;
    PixelMask untaken(_view.Width(), _view.Height()), elsewhere = untaken;
    std::map<std::string, int> takers;
    const std::vector<Ref<Collider>> areas = TouchAreasOf(thing);
    for (int y = 0; y < _view.Height(); ++y) {
      for (int x = 0; x < _view.Width(); ++x) {
        if (!pixels.shown.At(x, y)) continue;
        const Vec2 world = _view.World(x, y);
        const Ref<Object> taken = TakenAt(world);
        if (taken && taken->IsInside(thing)) continue;
        // What it is part of may take it, as a whole that is carried by any of its parts.
        if (!taken || thing->IsInside(taken)) {
          untaken.Set(x, y);
          continue;
        }
        // Where its own touch area lies under another's, the other is drawn near and may take
        // the press for the finger; a part of it that its own area leaves out gives the press away.
        const bool isOwnArea = std::ranges::any_of(areas, [&](const Ref<Collider>& area) {
          return area->IsActiveAndEnabled() && area->OverlapPoint(world);
        });
        if (isOwnArea || AreAlike(thing, taken)) continue;
        elsewhere.Set(x, y);
        ++takers[PathOf(_stage, taken)];
      }
    }
    if (elsewhere.Count() > kMostGivenAway) {
      const auto most = std::ranges::max_element(
          takers, [](const auto& one, const auto& other) { return one.second < other.second; });
      Find("mayMissPresses", thing,
           fmt::format("a press at {}, where it shows, takes {}", Where(elsewhere), most->first));
    }
    const float share = static_cast<float>(untaken.Count()) / shownCount;
    if (share > kMostUntaken && !IsFigure(thing))
      Find("mayMissPresses", thing,
           fmt::format("presses on {:.0f}% of what shows of it take nothing", 100 * share));
    // A small share of it may still be a part that the player aims at, as a crossbow's tip that
    // reaches out of the round area about its middle: a press there, well past its area, takes
    // nothing, however little of the whole that part is.
    const PixelMask reach = AreaOf(areas).Grown(static_cast<int>(kPastTheArea / _view.PixelSide()));
    const PixelMask outOfReach = untaken.Minus(reach);
    const float fingertip = kFingertip / _view.PixelSide();
    if (outOfReach.Count() > fingertip * fingertip && !IsFigure(thing))
      Find("mayMissEnds", thing,
           fmt::format("a press at {}, on what shows of it past its touch area, takes nothing",
                       Where(outOfReach)));
    CheckBeyond(thing, pixels.drawn);
  }

  // Where the touch areas lie in the view.
  PixelMask AreaOf(const std::vector<Ref<Collider>>& colliders) const {
    PixelMask area(_view.Width(), _view.Height());
    for (const Ref<Collider>& collider : colliders) {
      if (!collider->IsActiveAndEnabled()) continue;
      const Box box = collider->Bounds();
      const Vec2 from = _view.Pixel({box.min.x, box.max.y}),
                 to = _view.Pixel({box.max.x, box.min.y});
      for (int y = std::max(0, static_cast<int>(from.y));
           y <= std::min<int>(_view.Height() - 1, to.y); ++y) {
        for (int x = std::max(0, static_cast<int>(from.x));
             x <= std::min<int>(_view.Width() - 1, to.x); ++x) {
          if (collider->OverlapPoint(_view.World(x, y))) area.Set(x, y);
        }
      }
    }
    return area;
  }

  // Where its own touch areas take presses, past what it draws.
  void CheckBeyond(const Ref<Object>& thing, const PixelMask& drawn) {
    const PixelMask near = drawn.Grown(static_cast<int>(kFinger / _view.PixelSide()));
    const PixelMask area = AreaOf(thing->GetAll<Collider>());
    const int all = area.Count();
    if (all == 0) return;
    const PixelMask beyond = area.Minus(near);
    const float share = static_cast<float>(beyond.Count()) / all;
    if (share > kMostBeyond)
      Find(
          "mayMissPresses", thing,
          fmt::format("{:.0f}% of its touch area lies a finger's breadth or more past its drawing, "
                      "about {}",
                      100 * share, Where(beyond)));
  }

  Ref<Object> _stage;
  int _levelNo, _stageNo;
  ViewPixels _view;
  std::map<const Object*, ThingPixels> _pixels;
  std::vector<Found> _found;
};

// Each stage of a level, or only STAGE, as it begins: what its solution needs that is hidden by
// what is drawn over it or overlaps another needed thing, and where a press on what shows of a
// thing does not take it or its touch area takes presses well past it. Notes what the level's
// drawn.yaml lets pass, and fails with the rest.
void CheckDrawings(Player& player, const Arguments& arguments) {
  const int levelNo = arguments.Integer(0);
  int firstStage = arguments.Integer(1, 0), lastStage = firstStage;
  if (firstStage == 0) {
    RunLines(player, {fmt::format("level {}", levelNo)});
    firstStage = 1;
    lastStage = LevelManager::CurrentLevelStageCount();
  }
  Reasons reasons(levelNo);
  std::vector<std::string> faults;
  for (int stageNo = firstStage; stageNo <= lastStage; ++stageNo) {
    RunLines(player, {fmt::format("level {} {}", levelNo, stageNo)});
    AwaitInput(player);
    const Ref<LevelStageBase> stage = RunningStage();
    if (!stage) throw Failure(fmt::format("stage {} of level {} is not running", stageNo, levelNo));
    for (const Found& found : StageLook(stage, levelNo, stageNo).Run()) {
      const std::string text = fmt::format("{}: {}", found.path, found.what);
      if (const auto why = reasons.Why(found.kind, found.path))
        player.Note(fmt::format("{} (let be: {})", text, *why));
      else
        faults.push_back(text);
    }
  }
  if (arguments.Integer(1, 0) == 0) reasons.Judge(player, faults);
  if (!faults.empty()) throw Failure(Join(faults, "\n"));
}

const CommandTable kDrawings{{"check drawings ID [STAGE]", CheckDrawings}};

}  // namespace
}  // namespace pondero::play
