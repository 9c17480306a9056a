#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Things to sort into a container, some of them right and some not, each stage its own question.
// A thing let go on the container stays there for good: a wrong one is the mistake, and the last
// of the right ones wins, whatever wrong ones are left outside. Where the container is shut a drop
// is refused, and the thing slides back.
class Level115Stage : public Stage {
 public:
  struct ShapeInfo {
    Ref<pondero::Dropper> Dropper;
    bool IsCorrectShape = false;
    RECORD_FIELDS(Dropper, IsCorrectShape)

    bool IsPlaced = false;
    Box PlacedBox;  // what it draws where it came to rest, in the world
  };

 protected:
  static constexpr float kSinkSeconds = 0.2f;

  List<ShapeInfo> _shapeInfos;
  Sound placedSFX;
  // Above zero, a thing that goes in takes this order, to lie behind the container's front.
  int placedOrder = 0;
  // Where set, a thing that goes in sinks to this height, its top showing over the rim.
  OptionalRef<Object> placedRim;
  // Where set, the part of the container still shut: a thing that would come to rest with its
  // middle beneath it is refused, wherever it was let go.
  OptionalRef<Collider> shutArea;
  FIELDS(Stage, _shapeInfos, placedSFX, placedOrder, placedRim, shutArea)

  // Indices into _shapeInfos of the right ones.
  std::vector<int> _correctShapeInfos;

  void Prepare() override {
    for (int i = 0; i < _shapeInfos.Count(); ++i)
      if (_shapeInfos[i].IsCorrectShape) _correctShapeInfos.push_back(i);
  }

  void Setup() override {
    for (int i = 0; i < _shapeInfos.Count(); ++i) {
      const auto dropper = _shapeInfos[i].Dropper;
      On(dropper->onDropped,
         [this, i](List<Ref<Collider>> colliders) { OnAnyShapeDropped(i, colliders); });
      RefuseWhenDroppedInVain(*this, dropper->GetDragger());
    }
  }

  // How far the thing's box must move to lie within the area, on each axis where it fits.
  static Vec2 IntoArea(const Ref<Collider>& thing, const Ref<Collider>& area) {
    if (!thing) return {};
    const Box box = thing->Bounds(), room = area->Bounds();
    const auto along = [](float low, float high, float roomLow, float roomHigh) {
      if (high - low > roomHigh - roomLow) return 0.f;
      if (low < roomLow) return roomLow - low;
      if (high > roomHigh) return roomHigh - high;
      return 0.f;
    };
    return {along(box.min.x, box.max.x, room.min.x, room.max.x),
            along(box.min.y, box.max.y, room.min.y, room.max.y)};
  }

  static Box DrawnBy(const Ref<Object>& thing) {
    const auto sprites = thing->GetAllInChildren<Sprite>();
    Box drawn = sprites.empty() ? Box{} : sprites[0]->Bounds();
    for (const auto& sprite : sprites) drawn = drawn.Including(sprite->Bounds());
    return drawn;
  }

  // How far a thing that would draw `box` moves to lie beside those already in rather than over
  // them: to the place that, within the room and with its middle off the shut part, overlaps them
  // least, and of those the nearest. Sunk to the rim, it moves only along it. What still overlaps
  // lies over them, as the last one put in.
  Vec2 BesideOthers(const Box& box, const Box& room, bool alongRimOnly) const {
    constexpr float kGap = 0.04f;
    std::vector<float> xs{0}, ys{0};
    for (const ShapeInfo& other : _shapeInfos) {
      if (!other.IsPlaced) continue;
      xs.push_back(other.PlacedBox.max.x + kGap - box.min.x);
      xs.push_back(other.PlacedBox.min.x - kGap - box.max.x);
      if (alongRimOnly) continue;
      ys.push_back(other.PlacedBox.max.y + kGap - box.min.y);
      ys.push_back(other.PlacedBox.min.y - kGap - box.max.y);
    }
    const auto within = [](float low, float high, float way, float from, float to) {
      if (high - low > to - from) return way;
      return std::clamp(way, from - low, to - high);
    };
    std::optional<std::pair<float, float>> best;  // overlap and length
    Vec2 chosen;
    for (const float x : xs) {
      for (const float y : ys) {
        const Vec2 way{within(box.min.x, box.max.x, x, room.min.x, room.max.x),
                       within(box.min.y, box.max.y, y, room.min.y, room.max.y)};
        const Box moved{box.min + way, box.max + way};
        if (shutArea) {
          const Box shut = shutArea->Bounds();
          const float middle = moved.Center().x;
          if (middle >= shut.min.x && middle <= shut.max.x) continue;
        }
        float overlap = 0;
        for (const ShapeInfo& other : _shapeInfos) {
          if (!other.IsPlaced) continue;
          const Box common = moved.Intersection(other.PlacedBox);
          if (!common.IsEmpty()) overlap += common.Width() * common.Height();
        }
        const std::pair score{overlap, way.Length()};
        if (!best || score < *best) {
          best = score;
          chosen = way;
        }
      }
    }
    return chosen;
  }

  void OnAnyShapeDropped(int index, const List<Ref<Collider>>& colliders) {
    Ref<Collider> inside;
    for (const auto& collider : colliders) {
      if (collider->HasTag(Tags::CUSTOM_TAG_2)) return;
      if (collider->HasTag(Tags::CUSTOM_TAG_1)) inside = collider;
    }
    if (!inside) return;
    ShapeInfo& shape = _shapeInfos[index];
    const auto thing = shape.Dropper->GetObject();
    const auto box = thing->Get<Collider>();
    // Let go with an edge over the container, it drops wholly in rather than hang off its side.
    const Vec2 in = IntoArea(box, inside);
    if (shutArea && box) {
      const float middle = box->Bounds().Center().x + in.x;
      const Box shut = shutArea->Bounds();
      if (middle >= shut.min.x && middle <= shut.max.x) return;
    }
    const auto dragger = shape.Dropper->GetDragger();
    dragger->Deactivate();
    dragger->CancelResetPositionAnimation(false);
    Play(placedSFX);
    if (placedOrder > 0)
      for (const auto& sprite : thing->GetAllInChildren<Sprite>()) sprite->order = placedOrder;
    const Vec3 from = thing->Position();
    Vec3 to = from + Vec3{in.x, placedRim ? 0 : in.y, 0};
    if (placedRim) to.y = placedRim->Position().y;
    const Box drawn = DrawnBy(thing);
    const Vec2 by = (to - from).XY();
    const Box there{drawn.min + by, drawn.max + by};
    const Vec2 beside = BesideOthers(there, inside->Bounds(), static_cast<bool>(placedRim));
    to += Vec3{beside.x, beside.y, 0};
    shape.IsPlaced = true;
    shape.PlacedBox = {drawn.min + (to - from).XY(), drawn.max + (to - from).XY()};
    if (to != from) Move(thing, to, kSinkSeconds);
    if (!shape.IsCorrectShape) {
      Mistake(0, 0.5f);
      return;
    }
    const bool all =
        std::ranges::all_of(_correctShapeInfos, [this](int i) { return _shapeInfos[i].IsPlaced; });
    if (all) Complete(0.5f);
  }
};

class Level115Stage1 : public Level115Stage {};
class Level115Stage2 : public Level115Stage {};
class Level115Stage3 : public Level115Stage {};
class Level115Stage4 : public Level115Stage {};
class Level115Stage5 : public Level115Stage {};

REGISTER_COMPONENT(Level115Stage1);
REGISTER_COMPONENT(Level115Stage2);
REGISTER_COMPONENT(Level115Stage3);
REGISTER_COMPONENT(Level115Stage4);
REGISTER_COMPONENT(Level115Stage5);

}  // namespace pondero
