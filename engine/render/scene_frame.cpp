#include "engine/render/scene_frame.h"

#include <deque>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Group;

// A renderer, or a sorting group. These live only while a frame is built.
struct Item {
  const Sorted* sorted;
  const Object* object;
  Group* contents = nullptr;
};

struct Group {
  const Group* outer = nullptr;
  std::vector<Item> items;
  std::vector<const SpriteMask*> masks;
};

// Collects what is shown, and then draws it in order.
class FrameBuilder {
 public:
  explicit FrameBuilder(DrawList& list) : _list(list) {}

  void Build() {
    Group& world = _groups.emplace_back();
    for (const auto& root : SceneRoots()) Collect(*root, world);
    Draw(world);
    EndMaskedRun();
  }

 private:
  void Collect(const Object& object, Group& outer) {
    if (!object.IsActiveSelf()) return;
    Group& group = GroupFor(object, outer);
    ForEachComponent<const Renderer>(object, [&](const Renderer& renderer) {
      if (!renderer.IsEnabled()) return;
      if (const auto* mask = ComponentCast<const SpriteMask>(renderer)) {
        group.masks.push_back(mask);
      } else if (!renderer.forcedOff) {
        group.items.push_back({&renderer, &object});
      }
    });
    ForEachComponent<const Light2D>(object, [&](const Light2D& light) {
      if (light.IsEnabled()) AddLight(light, object);
    });
    for (const auto& child : object.ChildObjects()) Collect(*child, group);
  }

  Group& GroupFor(const Object& object, Group& outer) {
    const Ref<SortingGroup> sorting = object.Get<SortingGroup>();
    if (!sorting || !sorting->IsEnabled()) return outer;
    Group& group = _groups.emplace_back(Group{&outer});
    outer.items.push_back({sorting.Peek(), &object, &group});
    return group;
  }

  void AddLight(const Light2D& light, const Object& object) {
    const Color color = light.color * light.intensity;
    if (light.type == LightType::Point) {
      _lamps.push_back({object.Position(), light.innerRadius, light.outerRadius, color});
      return;
    }
    const bool lightsParent = object.ChildCount() == 0 && object.Parent();
    Color& ambient =
        _ambient.try_emplace(lightsParent ? object.Parent().Peek() : &object, Color::Black())
            .first->second;
    ambient = ambient + color;
  }

  std::optional<Lighting> LightingOf(const Object& object) const {
    if (_ambient.empty()) return std::nullopt;
    for (const Object* step = &object; step; step = step->Parent().Peek()) {
      if (const auto found = _ambient.find(step); found != _ambient.end()) {
        return Lighting{found->second, _lamps};
      }
    }
    return std::nullopt;
  }

  void Draw(Group& group) {
    std::ranges::stable_sort(group.items, {}, [](const Item& item) {
      return std::pair(item.sorted->sortingLayer.Depth(), item.sorted->order);
    });
    for (const Item& item : group.items) {
      if (item.contents) {
        Draw(*item.contents);
        continue;
      }
      const auto& renderer = static_cast<const Renderer&>(*item.sorted);
      if (renderer.mask != _runMask || _runGroup != &group) EndMaskedRun();
      if (renderer.mask != _runMask) _list.BeginMasked();
      _runMask = renderer.mask;
      _runGroup = &group;
      Submit(renderer, renderer.unlit ? std::nullopt : LightingOf(*item.object));
    }
  }

  // Neighbours that are masked alike share one pass.
  void EndMaskedRun() {
    if (_runMask == MaskInteraction::None) return;
    _list.BeginMasks(std::exchange(_runMask, MaskInteraction::None) == MaskInteraction::Inside);
    for (const Group* group = _runGroup; group; group = group->outer) {
      for (const SpriteMask* mask : group->masks) Submit(*mask, std::nullopt);
    }
    _list.EndMasks();
  }

  void Submit(const Renderer& renderer, std::optional<Lighting> lighting) {
    _list.SetLighting(std::move(lighting));
    Guarded([&] { renderer.Draw(_list); });
    _list.ClearClips();
  }

  DrawList& _list;
  std::deque<Group> _groups;
  std::map<const Object*, Color> _ambient;  // By the root of what it lights.
  std::vector<Lighting::Lamp> _lamps;
  MaskInteraction _runMask = MaskInteraction::None;
  const Group* _runGroup = nullptr;
};

}  // namespace

Frame BuildFrame(Vec2 pixels, Frame reused) {
  const Ref<Camera> camera = Camera::Main();
  DrawList list(pixels, camera->WorldToScreen(), camera->background.WithAlpha(1),
                std::move(reused));
  FrameBuilder(list).Build();
  return std::move(list).Finish();
}

}  // namespace engine
