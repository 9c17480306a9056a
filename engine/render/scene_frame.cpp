/*
 * Turns the shown objects of the scenes into a DrawList, and that into a Frame. ShownNodes keeps
 * the tree as a flat list from call to call and gathers it again when World::ShapeVersion has
 * moved. From that list a FrameBuilder first collects renderers, masks, clips and lights, and only
 * then sorts and draws them, because a light or mask late in the tree also affects renderers
 * before it. Colours, orders and positions are read anew in each build, so changing them needs no
 * new shape.
 */
#include "engine/render/scene_frame.h"

#include <deque>
#include <map>
#include <tuple>

#include "engine/base/checks.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/rounded_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Group;

// A clip around a renderer, and those around it.
struct Clips {
  const RoundedClip* clip;
  const Clips* outer;
};

// A renderer, or a sorting group. These live only while a frame is built.
struct Item {
  const Sorted* sorted;
  const Object* object;
  // Null for a renderer; Draw tells the two kinds apart by it before it casts `sorted`.
  Group* contents = nullptr;
  const Clips* clips = nullptr;
};

struct Group {
  const Group* outer = nullptr;
  std::vector<Item> items;
  std::vector<std::pair<const SpriteMask*, const Clips*>> masks;
};

// The shown objects of the scenes, parents first, each with its switched-on renderers, lights and
// sorting group and the index past what lies beneath it: what rests on the tree's shape alone, and
// so is looked at again only once the shape has changed.
struct Node {
  const Object* object;
  const SortingGroup* group;
  const RoundedClip* clip;
  bool unclipped;
  std::vector<const Renderer*> renderers;
  std::vector<const Light2D*> lights;
  // Where the node's subtree stops: a node at 2 with two objects beneath it has 5, and covers 2 to
  // 4.
  size_t end;

  bool operator==(const Node&) const = default;
};

void AddNodes(const Object& object, std::vector<Node>& nodes) {
  // Leaves out everything beneath it too.
  if (!object.IsActiveSelf()) return;
  const size_t index = nodes.size();
  const Ref<SortingGroup> sorting = object.Get<SortingGroup>();
  const Ref<RoundedClip> clip = object.Get<RoundedClip>();
  const Ref<Unclipped> unclipped = object.Get<Unclipped>();
  Node& node = nodes.emplace_back(Node{&object,
                                       sorting && sorting->IsEnabled() ? sorting.Peek() : nullptr,
                                       clip && clip->IsEnabled() ? clip.Peek() : nullptr,
                                       unclipped && unclipped->IsEnabled(),
                                       {},
                                       {},
                                       0});
  ForEachComponent<const Renderer>(object, [&](const Renderer& renderer) {
    if (renderer.IsEnabled()) node.renderers.push_back(&renderer);
  });
  ForEachComponent<const Light2D>(object, [&](const Light2D& light) {
    if (light.IsEnabled()) node.lights.push_back(&light);
  });
  for (const auto& child : object.ChildObjects()) AddNodes(*child, nodes);
  // By index, since adding the children may have moved the vector's storage and left `node`
  // dangling.
  nodes[index].end = nodes.size();
}

// The nodes hold plain pointers between calls, so whatever destroys, shows, hides or switches one
// of these objects or components has to change World::ShapeVersion.
struct ShownTree {
  uint64_t shape = 0;
  std::vector<Node> nodes;
};

const std::vector<Node>& ShownNodes() {
  auto& [shape, nodes] = Global<ShownTree>();
  if (World::ShapeVersion() != shape) {
    nodes.clear();
    for (const auto& root : SceneRoots()) AddNodes(*root, nodes);
    shape = World::ShapeVersion();
  } else if (kVerifiesSkippedWork) {
    // Gathers the tree a second time to prove that the kept one still matches it.
    std::vector<Node> again;
    for (const auto& root : SceneRoots()) AddNodes(*root, again);
    if (again != nodes) {
      shape = 0;
      throw InvalidOperationError("The shown objects changed while the tree kept its shape.");
    }
  }
  return nodes;
}

// Collects what is shown, and then draws it in order.
class FrameBuilder {
 public:
  explicit FrameBuilder(DrawList& list) : _list(list) {}

  void Build() {
    Group& world = _groups.emplace_back();
    Collect(ShownNodes(), world);
    Draw(world);
    // No renderer follows the last run to end it.
    EndMaskedRun();
  }

 private:
  void Collect(const std::vector<Node>& nodes, Group& world) {
    // The groups and clips that the nodes before have opened, and the index past each.
    std::vector<std::pair<size_t, Group*>> open;
    std::vector<std::pair<size_t, const Clips*>> clipped;
    for (size_t at = 0; at < nodes.size(); ++at) {
      while (!open.empty() && open.back().first <= at) open.pop_back();
      while (!clipped.empty() && clipped.back().first <= at) clipped.pop_back();
      const Node& node = nodes[at];
      Group& outer = open.empty() ? world : *open.back().second;
      Group& group = node.group ? GroupFor(*node.group, *node.object, outer) : outer;
      if (node.group) open.emplace_back(node.end, &group);
      // A null entry hides the clips around this object from its subtree. It goes in before the
      // object's own clip, which therefore still applies, with nothing outside it.
      if (node.unclipped) clipped.emplace_back(node.end, nullptr);
      const Clips* outerClips = clipped.empty() ? nullptr : clipped.back().second;
      if (node.clip) clipped.emplace_back(node.end, &_clips.emplace_back(node.clip, outerClips));
      const Clips* clips = clipped.empty() ? nullptr : clipped.back().second;
      for (const Renderer* renderer : node.renderers) {
        // Masks are not drawn in the order of the items; they wait for the end of a masked run.
        if (const auto* mask = ComponentCast<const SpriteMask>(*renderer)) {
          group.masks.emplace_back(mask, clips);
        } else if (!renderer->forcedOff) {
          group.items.push_back({renderer, node.object, nullptr, clips});
        }
      }
      for (const Light2D* light : node.lights) AddLight(*light, *node.object);
    }
  }

  Group& GroupFor(const SortingGroup& sorting, const Object& object, Group& outer) {
    Group& group = _groups.emplace_back(Group{&outer});
    // The group takes one place among the items of the outer one, by its own sorting, so nothing
    // from outside comes between its contents.
    outer.items.push_back({&sorting, &object, &group});
    return group;
  }

  void AddLight(const Light2D& light, const Object& object) {
    const Color color = light.color * light.intensity;
    if (light.type == LightType::Point) {
      _lamps.push_back({object.Position(), light.innerRadius, light.outerRadius, color});
      return;
    }
    // A light on a childless object lights its parent's whole subtree; one with children, or
    // without a parent, lights from its own object down.
    const bool lightsParent = object.ChildCount() == 0 && object.Parent();
    Color& ambient =
        _ambient.try_emplace(lightsParent ? object.Parent().Peek() : &object, Color::Black())
            .first->second;
    // Several lights with the same root add up, starting from black.
    ambient = ambient + color;
  }

  std::optional<Lighting> LightingOf(const Object& object) const {
    if (_ambient.empty()) return std::nullopt;
    // The nearest root wins, and ambient light from further out is not added. Without one on the
    // way up there is no lighting at all, even if there are lamps.
    for (const Object* step = &object; step; step = step->Parent().Peek()) {
      if (const auto found = _ambient.find(step); found != _ambient.end()) {
        return Lighting{found->second, _lamps};
      }
    }
    return std::nullopt;
  }

  void Draw(Group& group) {
    // Stable, so that items equal in all three keep the order of the tree.
    std::ranges::stable_sort(group.items, {}, [](const Item& item) {
      return std::tuple(item.sorted->sortingLayer.Depth(), item.sorted->order, item.sorted->laid);
    });
    for (const Item& item : group.items) {
      if (item.contents) {
        Draw(*item.contents);
        continue;
      }
      const auto& renderer = static_cast<const Renderer&>(*item.sorted);
      // A run also ends where the group changes, since its masks are looked up from its own group
      // outwards.
      if (renderer.mask != _runMask || _runGroup != &group) EndMaskedRun();
      // Ending a run resets `_runMask` to None, so a masked renderer in another group begins a new
      // run here even if it is masked alike. For Inside, Inside, None, the first begins the run,
      // the second joins it and the third ends it.
      if (renderer.mask != _runMask) _list.BeginMasked();
      _runMask = renderer.mask;
      _runGroup = &group;
      Submit(renderer, renderer.unlit ? std::nullopt : LightingOf(*item.object), item.clips);
    }
  }

  // Neighbours that are masked alike share one pass.
  void EndMaskedRun() {
    if (_runMask == MaskInteraction::None) return;
    _list.BeginMasks(std::exchange(_runMask, MaskInteraction::None) == MaskInteraction::Inside);
    // Masks of the run's group and of those around it count; masks in groups nested within it do
    // not.
    for (const Group* group = _runGroup; group; group = group->outer) {
      for (const auto& [mask, clips] : group->masks) Submit(*mask, std::nullopt, clips);
    }
    _list.EndMasks();
  }

  void Submit(const Renderer& renderer, std::optional<Lighting> lighting, const Clips* clips) {
    _list.SetLighting(std::move(lighting));
    // Innermost clip first.
    for (; clips; clips = clips->outer) {
      _list.PushClip(clips->clip->LocalBox(), clips->clip->LocalToWorld(), clips->clip->radius);
    }
    Guarded([&] { renderer.Draw(_list); });
    // Otherwise they would also cut the next renderer.
    _list.ClearClips();
  }

  DrawList& _list;
  // Deques, because items, open groups and inner clips point at elements while more are added,
  // which a vector would move.
  std::deque<Group> _groups;
  std::deque<Clips> _clips;
  std::map<const Object*, Color> _ambient;  // By the root of what it lights.
  std::vector<Lighting::Lamp> _lamps;
  MaskInteraction _runMask = MaskInteraction::None;
  const Group* _runGroup = nullptr;
};

}  // namespace

void DrawScene(Vec2 pixels, DrawList& list) {
  const Ref<Camera> camera = Camera::Main();
  list.Restart(pixels, camera->WorldToScreen(), camera->background.WithAlpha(1));
  FrameBuilder(list).Build();
}

Frame BuildFrame(Vec2 pixels, Frame reused) {
  DrawList list;
  DrawScene(pixels, list);
  return list.Build(std::move(reused));
}

}  // namespace engine
