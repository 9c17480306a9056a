/*
 * Keeps a box attached to its parent's box while the object's local position stays the single
 * record of where it is. Size comes from the stored size or, along a stretched axis, from the
 * parent and the margins. Setters change the fields and call Changed, which moves this rect and
 * those below it by as much as their reference points moved. The anchored position is the local
 * position less that reference, so it has to be refreshed before it is read or written.
 */
#include "engine/ui/rect.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(Rect);

namespace {

constexpr Axis kAxes[] = {Axis::Horizontal, Axis::Vertical};

// An object without a rect passes on the box of the nearest one above it.
Box BoxOf(Ref<Object> object) {
  if (!object) return {};
  if (const Ref<Rect> rect = object->Get<Rect>()) return rect->LocalBox();
  // Only the size is handed down, set around this object's own origin, because children measure
  // from there.
  return Box::Around({}, BoxOf(object->Parent()).Size());
}

void RefreshRectsBelow(const Object& object) {
  for (const auto& child : object.ChildObjects()) {
    if (const Ref<Rect> rect = child->Get<Rect>()) rect->Refresh();
    // Goes on below objects without a rect too, since rects further down take their parent box
    // through them.
    RefreshRectsBelow(*child);
  }
}

}  // namespace

Ref<Rect> Rect::Of(const Ref<Object>& object) {
  if (const Ref<Rect> rect = object->Get<Rect>()) return rect;
  const Ref<Rect> rect = object->Add<Rect>();
  rect->_anchor = Anchors::Fill();
  rect->Changed();
  return rect;
}

Ref<Rect> Rect::Create(std::string name, const Ref<Object>& parent, Vec2 size, Vec2 at) {
  const Ref<Rect> rect = Object::Create(std::move(name), parent)->Add<Rect>();
  rect->SetSize(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

void Rect::OnLoaded(const DataNode&) {
  SetLocalPosition(LocalPosition() + _at);
  Changed();
}

Vec2 Rect::AnchoredPosition() {
  Refresh();
  return LocalPosition().XY() - _reference;
}

void Rect::SetAnchoredPosition(Vec2 position) {
  Refresh();
  SetLocalPosition(Vec3(_reference + position).WithZ(LocalPosition().z));
}

Vec2 Rect::Size() const {
  // Without a span nothing stretches, which spares the walk up to the parent's box.
  if (_anchor.min == _anchor.max) return _size;
  const Vec2 stretched = ParentBox().Size() * (_anchor.max - _anchor.min) - _margin.Total();
  return {_anchor.Stretches(Axis::Horizontal) ? stretched.x : _size.x,
          _anchor.Stretches(Axis::Vertical) ? stretched.y : _size.y};
}

void Rect::SetSize(Vec2 size) {
  for (const Axis axis : kAxes) SetSize(axis, Along(axis, size));
}

void Rect::SetSize(Axis axis, float length) {
  const float growth = length - Along(axis, Size());
  if (std::abs(growth) < 1e-3f) return;
  if (_anchor.Stretches(axis)) {
    // Splitting the growth by the pivot keeps the pivot where it is: 40 more at pivot 0.25 takes
    // 10 off the low margin and 30 off the high one.
    const float pivot = Along(axis, Pivot());
    Along(axis, _margin.low) -= growth * pivot;
    Along(axis, _margin.high) -= growth * (1 - pivot);
  } else {
    Along(axis, _size) = length;
  }
  Changed();
}

void Rect::SetAnchors(const Anchors& anchors) {
  if (anchors == _anchor) return;
  // An unset pivot is derived from the anchors, so it is fixed here before they change; otherwise
  // the box would shift against its position.
  const Vec2 pivot = Pivot();
  _pivot = pivot;
  for (const Axis axis : kAxes) {
    if (anchors.Stretches(axis) == _anchor.Stretches(axis)) continue;
    if (anchors.Stretches(axis)) {
      // A size of 100 at pivot 0.5 becomes margins of -50 and -50, a box 100 longer than its span.
      // The other branch turns them back into 100.
      Along(axis, _margin.low) = -Along(axis, _size * pivot);
      Along(axis, _margin.high) = -Along(axis, _size * (Vec2(1, 1) - pivot));
    } else {
      Along(axis, _size) = -Along(axis, _margin.Total());
    }
  }
  _anchor = anchors;
  Changed();
}

void Rect::SetMargins(const Margins& margins) {
  _margin = margins;
  Changed();
}

void Rect::Fill() {
  _anchor = Anchors::Fill();
  // Margins go first, as this refreshes the reference that the zero position is then set against.
  SetMargins({});
  SetAnchoredPosition({});
}

Vec2 Rect::Pivot() const {
  if (_pivot) return *_pivot;
  return _anchor.min == _anchor.max ? Vec2(0.5f, 0.5f) : (_anchor.min + _anchor.max) / 2;
}

void Rect::SetPivot(Vec2 pivot) {
  if (pivot == Pivot()) return;
  _pivot = pivot;
  Changed();
}

void Rect::Place(Axis axis, float start, float length) {
  Refresh();
  SetSize(axis, length);
  Vec2 position = LocalPosition();
  // The position is the pivot's, not the edge's: start 10, length 80 and pivot 0.5 give 50.
  Along(axis, position) = start + length * Along(axis, Pivot());
  if (position != LocalPosition().XY()) SetLocalPosition(Vec3(position).WithZ(LocalPosition().z));
}

Box Rect::LocalBox() const {
  const Vec2 size = Size();
  const Vec2 corner = -size * Pivot();
  return {corner, corner + size};
}

Box Rect::BoxIn(const Ref<Object>& space) const {
  return (space->LocalToWorld().Inverse() * LocalToWorld()).Bounds(LocalBox());
}

Box Rect::ParentBox() const { return BoxOf(Parent()); }

Vec2 Rect::FromScreen(Vec2 screenPoint) const {
  return ToLocal(Camera::Main()->ScreenToWorld(screenPoint));
}

bool Rect::ContainsScreenPoint(Vec2 point) const {
  const Affine& pose = LocalToWorld();
  // A pose flattened to no area cannot be inverted, so this is tested before the point is brought
  // into local space.
  const bool isCollapsed = Cross(pose.x, pose.y) == 0;
  return !isCollapsed && LocalBox().Contains(FromScreen(point));
}

bool Rect::Refresh() {
  const Box parent = ParentBox();
  const Box span{parent.min + parent.Size() * _anchor.min,
                 parent.min + parent.Size() * _anchor.max};
  const Box inner = _margin.Inside(span);
  const Vec2 stretched = inner.min + inner.Size() * Pivot();
  const Vec2 reference{_anchor.Stretches(Axis::Horizontal) ? stretched.x : span.min.x,
                       _anchor.Stretches(Axis::Vertical) ? stretched.y : span.min.y};

  // Re-parenting has already chosen the pose.
  const bool wasReparented = _parent != Ref<Object>() && _parent != Parent();
  // When the reference goes from 20 to 50, a local position of 25 becomes 55 and the anchored
  // position stays 5. After a change of parent the position is kept and the anchored position
  // changes instead.
  if (reference != _reference && !wasReparented)
    SetLocalPosition(LocalPosition() + (reference - _reference));
  const bool changed = reference != _reference || _parent != Parent();
  _reference = reference;
  _parent = Parent();
  return changed;
}

void Rect::Changed() {
  World::Moved();
  Refresh();
  RefreshRectsBelow(Self());
}

}  // namespace engine
