/*
 * Draws canvases and finds what lies under a screen point, both by walking a flat list of nodes in
 * tree order. Gathered rebuilds that list when the world's shape version changes; Draw runs down
 * it with a stack of looks and clips, ElementsAt with one role byte per node. A registry, which
 * canvases join on being enabled, merges their hits by draw rank. UpdateUi turns the outermost
 * canvases to the camera and lays them out. DrawAsShown does without the list and recurses through
 * the objects.
 */
#include "engine/ui/canvas.h"

#include <map>
#include <ranges>

#include "engine/base/checks.h"
#include "engine/base/seam.h"
#include "engine/input/picking.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/layout/layout.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

namespace {

// Every canvas that has been shown.
class Canvases final : public IUiPicker {
 public:
  static Canvases& Get() {
    // Installed on first use. The cast below relies on Canvases being what is wired as the picker.
    if (!IsWired<IUiPicker>()) Wire<IUiPicker, Canvases>();
    return static_cast<Canvases&>(Seam<IUiPicker>());
  }

  void Add(const Ref<Canvas>& canvas) {
    // Drops dead references, and the canvas itself if it was enabled before, so that it is listed
    // once and its hits are not reported twice.
    std::erase_if(all, [&](const Ref<Canvas>& known) { return !known || known == canvas; });
    all.push_back(canvas);
  }

  List<Ref<Object>> ElementsAt(Vec2 screenPoint) override {
    // Ranks compare element by element, highest first: {2, 0} comes before {1, 9}. A multimap
    // keeps canvases of equal rank, in the order they were added.
    std::multimap<std::vector<int>, List<Ref<Object>>, std::greater<>> byRank;
    for (const Ref<Canvas>& canvas : all) {
      if (!canvas) continue;
      List<Ref<Object>> hits = canvas->ElementsAt(screenPoint);
      if (!hits.empty()) byRank.emplace(DrawRank(canvas), std::move(hits));
    }
    List<Ref<Object>> elements;
    for (const auto& [rank, hits] : byRank)
      elements.insert(elements.end(), hits.begin(), hits.end());
    return elements;
  }

  List<Ref<Canvas>> all;
};

template <class Visit>
void ForEachWidget(const Object& object, Visit visit) {
  ForEachComponent<Widget>(object, [&](Widget& widget) {
    if (widget.IsEnabled()) visit(widget);
  });
}

// The children that belong to the same canvas as their parent.
template <class Visit>
void ForEachChild(const Object& object, Visit visit) {
  for (const auto& child : object.ChildObjects()) {
    if (!child->IsActiveSelf()) continue;
    const Ref<Canvas> own = child->Get<Canvas>();
    if (!own || !own->IsEnabled()) visit(*child);
  }
}

Look LookBeneath(const Ref<Object>& object) {
  if (!object) return {};
  // Recurses to the root before applying anything, so outer widgets shape the look before inner
  // ones.
  Look look = LookBeneath(object->Parent());
  ForEachWidget(*object, [&](const Widget& widget) { widget.Affect(look); });
  return look;
}

void DrawTree(const Object& object, Look look, DrawList& list) {
  bool clips = false;
  // Every widget affects the look before the first one draws, so a tint also reaches widgets
  // listed ahead of the one that sets it.
  ForEachWidget(object, [&](const Widget& widget) {
    widget.Affect(look);
    clips |= widget.Clips();
  });
  if (look.tint.a <= 0) return;
  ForEachWidget(object, [&](Widget& widget) { widget.Draw(list, look); });

  if (clips) list.PushClip(object.Get<Rect>()->LocalBox(), look.warp * object.LocalToWorld());
  ForEachChild(object, [&](const Object& child) { DrawTree(child, look, list); });
  if (clips) list.PopClip();
}

template <class Node>
void AddNodes(const Object& object, std::vector<Node>& nodes) {
  // An index, since the recursion below grows the vector and may leave `node` dangling. An object
  // with two childless children gives nodes 0, 1 and 2 with ends 3, 2 and 3.
  const size_t index = nodes.size();
  Node& node = nodes.emplace_back(Node{&object, {}, 0});
  ForEachWidget(object, [&](Widget& widget) { node.widgets.push_back(&widget); });
  ForEachChild(object, [&](const Object& child) { AddNodes(child, nodes); });
  nodes[index].end = nodes.size();
}

}  // namespace

Canvas::Tree Canvas::Gather() const {
  Tree tree{.isOnScreen = IsOnScreen()};
  if (!tree.isOnScreen) return tree;
  std::vector<const Object*> above;
  for (Ref<Object> object = Parent(); object; object = object->Parent())
    above.push_back(object.Peek());
  // Collected from the parent upwards, but looks must be applied from the outermost object down.
  for (const Object* object : above | std::views::reverse)
    ForEachWidget(*object, [&](Widget& widget) { tree.above.push_back(&widget); });
  AddNodes(Self(), tree.nodes);
  return tree;
}

const Canvas::Tree& Canvas::Gathered() const {
  if (World::ShapeVersion() != _shape) {
    _tree = Gather();
    _shape = World::ShapeVersion();
  } else if (kVerifiesSkippedWork && Gather() != _tree) {
    // Forgets the stale tree, so that the next call gathers again instead of comparing with it
    // once more.
    _shape = 0;
    throw InvalidOperationError(
        fmt::format("The objects in or above {} changed while the tree kept its shape.", Path()));
  }
  return _tree;
}

bool Canvas::IsOutermost() const { return !Parent() || !Parent()->GetInParent<Canvas>(); }

bool Canvas::IsOnScreen() const {
  if (!IsActiveAndEnabled()) return false;
  for (Ref<Object> above = Parent(); above; above = above->Parent()) {
    const Ref<Canvas> outer = above->Get<Canvas>();
    // Only the outermost canvas above decides. A disabled one in between is passed over, as its
    // subtree then belongs to the outer canvas.
    if (outer && outer->IsOutermost()) return outer->IsEnabled();
  }
  return true;
}

// Fills _roles index for index with tree.nodes. FindElements reads them, so this has to run first,
// on the same tree.
void Canvas::AskRoles(const Tree& tree) const {
  _roles.clear();
  for (const Node& node : tree.nodes) {
    uint8_t role = 0;
    for (const Widget* widget : node.widgets) {
      role |= (widget->TakesHits() ? kTakesHits : 0) | (widget->Clips() ? kClips : 0) |
              (widget->MutesHits() ? kMutes : 0);
    }
    _roles.push_back(role);
  }
}

List<Ref<Object>> Canvas::FindElements(const Tree& tree, Vec2 screenPoint) const {
  List<Ref<Object>> hits;
  // Steps to the next node or jumps past a subtree: with ends 3, 2 and 3, a muted node 0 leads
  // straight to 3 and ends the search.
  for (size_t at = 0; at < tree.nodes.size();) {
    const Node& node = tree.nodes[at];
    const uint8_t role = _roles[at];
    const bool isMuted = role & kMutes, clips = role & kClips;
    // A node that takes hits or clips has a widget, and so a rect.
    const bool isInside = !isMuted && (role & (kTakesHits | kClips)) &&
                          node.widgets.front()->GetRect()->ContainsScreenPoint(screenPoint);
    if ((role & kTakesHits) && isInside) hits.push_back(node.object->GetObject());
    // What lies beneath a muted object, or outside one that clips, takes no hits.
    at = isMuted || (clips && !isInside) ? node.end : at + 1;
  }
  // Nodes were visited in drawing order, so the last one found lies on top.
  std::ranges::reverse(hits);
  return hits;
}

List<Ref<Object>> Canvas::ElementsAt(Vec2 screenPoint) const {
  const Tree& tree = Gathered();
  if (!tree.isOnScreen ||
      std::ranges::any_of(tree.above, [](const Widget* widget) { return widget->MutesHits(); })) {
    return {};
  }
  // Everything the hits rest on. The camera is part of it because the same screen point meets
  // another place in the world once the camera moves.
  const Answer asked{screenPoint,           World::ShapeVersion(),           World::MoveVersion(),
                     Widget::HitsVersion(), Camera::Main()->ScreenToWorld(), {}};
  const auto isAsked = [&](const Answer& answer) {
    return answer.point == asked.point && answer.shape == asked.shape &&
           answer.moves == asked.moves && answer.hitsVersion == asked.hitsVersion &&
           answer.screenToWorld == asked.screenToWorld;
  };
  if (const auto known = std::ranges::find_if(_answers, isAsked); known != _answers.end()) {
    if (kVerifiesSkippedWork) {
      // Asks the widgets afresh, to catch one whose answers changed without a new hits version.
      AskRoles(tree);
      if (FindElements(tree, screenPoint) != known->hits) {
        throw InvalidOperationError(fmt::format(
            "What takes hits in {} changed while nothing that it rests on did.", Path()));
      }
    }
    return known->hits;
  }
  AskRoles(tree);
  // Slots are reused in turn: with four of them, the fifth new question overwrites the first.
  Answer& answer = _answers[_nextAnswer++ % _answers.size()];
  answer = asked;
  answer.hits = FindElements(tree, screenPoint);
  return answer.hits;
}

// As DrawTree, along the nodes.
void Canvas::Draw(DrawList& list) const {
  const auto& [isOnScreen, above, nodes] = Gathered();
  if (!isOnScreen) return;
  Look look;
  for (const Widget* widget : above) widget->Affect(look);
  look.tint = look.tint * color;
  if (!inWorld) list.SetLighting(std::nullopt);
  _entered.clear();
  // Closes each subtree that ends at or before `at`, innermost first, so clips are popped in the
  // reverse of the order they were pushed.
  const auto leaveUpTo = [&](size_t at) {
    for (; !_entered.empty() && _entered.back().end <= at; _entered.pop_back()) {
      if (_entered.back().clips) list.PopClip();
    }
  };
  for (size_t at = 0; at < nodes.size();) {
    leaveUpTo(at);
    const Node& node = nodes[at];
    // After leaving finished subtrees, the top of the stack is this node's parent. The copy keeps
    // siblings from affecting each other.
    Look own = _entered.empty() ? look : _entered.back().look;
    bool clips = false;
    for (const Widget* widget : node.widgets) {
      widget->Affect(own);
      clips |= widget->Clips();
    }
    // Skips the whole subtree before any clip is pushed, so there is nothing to pop for it.
    if (own.tint.a <= 0) {
      at = node.end;
      continue;
    }
    for (Widget* widget : node.widgets) widget->Draw(list, own);
    // A node that clips has a widget, and so a rect.
    if (clips) {
      list.PushClip(node.widgets.front()->GetRect()->LocalBox(),
                    own.warp * node.object->LocalToWorld());
    }
    _entered.push_back({node.end, own, clips});
    ++at;
  }
  // Pops the clips still open at the end of the list, so that none carries over to what is drawn
  // next.
  leaveUpTo(nodes.size());
}

void Canvas::OnEnable() {
  Canvases::Get().Add(this);
  TakeScreenSize();
  FaceCamera();
}

void Canvas::TakeScreenSize() {
  const Ref<Rect> rect = Rect::Of(this);
  if (!FollowsCamera()) return;
  rect->SetAnchors({});
  rect->SetSize(Screen::kSize);
}

void Canvas::FaceCamera() {
  if (!FollowsCamera()) return;
  const Affine view = Camera::Main()->ScreenToWorld();
  // The setters take a pose relative to the parent, so the parent's own transform is taken out
  // first.
  const Affine wanted = (Parent() ? Parent()->LocalToWorld().Inverse() : Affine()) * view;
  const Vec3 position = wanted.Point(Screen::kBox.Center()).WithZ(0);
  const Vec3 scale = Vec3::All(wanted.x.Length());
  const float angle = wanted.x.XY().Angle();
  // Setting a pose, even the same one, has the whole tree work out its own again.
  if (position != LocalPosition()) SetLocalPosition(position);
  if (scale != Scale()) SetScale(scale);
  // The angle comes out of a round trip through matrices, so a tolerance keeps rounding from
  // setting it anew every frame.
  if (std::abs(DeltaAngle(LocalAngle(), angle)) > 1e-3f) SetLocalAngle(angle);
}

void DrawAsShown(const Object& object, DrawList& list) {
  // Starts at the parent, because DrawTree applies the object's own widgets itself.
  Look look = LookBeneath(object.Parent());
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    if (const Ref<Canvas> canvas = above->Get<Canvas>()) {
      look.tint = look.tint * canvas->color;
      if (!canvas->inWorld) list.SetLighting(std::nullopt);
      break;
    }
  }
  DrawTree(object, look, list);
}

void UpdateUi() {
  // Walks a copy, as a canvas enabled along the way would change `all` during the loop.
  for (const Ref<Canvas>& canvas : List<Ref<Canvas>>(Canvases::Get().all)) {
    // Inner canvases need no pass of their own: the outermost one's layout pass covers its whole
    // active subtree.
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsOutermost()) continue;
    Guarded([&] {
      canvas->FaceCamera();
      canvas->_layout.Run(canvas);
    });
  }
}

}  // namespace engine
