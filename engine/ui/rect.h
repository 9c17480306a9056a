#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/anchors.h"

namespace engine {

// The box of a UI object, in canvas units, held to the box of its parent by anchors. The object's
// position is the box's pivot, so moving the object in any way moves the box.
class Rect final : public Component {
 public:
  // An object that was given no rect gets one that fills its parent.
  static Ref<Rect> Of(const Ref<Object>& object);
  // A new object with a centred rect.
  static Ref<Rect> Create(std::string name, const Ref<Object>& parent, Vec2 size, Vec2 at = {});

  // The pivot's distance from the anchors.
  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 position);

  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // Along a stretched axis this changes the margins.
  void SetSize(Vec2 size);
  void SetSize(Axis axis, float length);

  const Anchors& GetAnchors() const { return _anchor; }
  // Keeps the anchored position, and by how much the box is larger than the span of its anchors.
  void SetAnchors(const Anchors& anchors);
  void SetMargins(const Margins& margins);
  // Covers the parent exactly.
  void Fill();
  Vec2 Pivot() const;
  void SetPivot(Vec2 pivot);

  // For layouts: puts the box's left or bottom edge at `start` in the parent's space.
  void Place(Axis axis, float start, float length);

  Box LocalBox() const;
  Box WorldBox() const { return LocalToWorld().Bounds(LocalBox()); }
  // The box around this one in another object's space.
  Box BoxIn(const Ref<Object>& space) const;
  Box ParentBox() const;
  Vec2 FromScreen(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 point) const;

  // Catches up with a new parent. Everything else takes effect at once. Returns whether it had
  // anything to catch up with.
  bool Refresh();

  void OnLoaded(const DataNode&) override;
  void OnCreate() override { Refresh(); }

  // `_reference` is here for the sake of clones.
  FIELDS(Component, _anchor, _at, _size, _pivot, _margin, _reference)

 private:
  void Changed();

  Anchors _anchor;
  Vec2 _at;  // As loaded.
  Vec2 _size{100, 100};
  std::optional<Spot> _pivot;  // Unset: the centre, or the edge that a "fill-top" lies against.
  Margins _margin;
  Vec2 _reference;  // The local position that an anchored position of zero stands for.
  Ref<Object> _parent;
};

}  // namespace engine
