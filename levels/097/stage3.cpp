#include <map>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A brush, three pots of paint and a jar of water, and a picture whose parts each want a colour.
// Paints mix on the brush; a mix dipped again turns black, and only the water cleans it.
class Level97Stage3 : public Stage {
 public:
  enum class PaintColor {
    None = 0,
    Red = 10,
    Blue = 20,
    Yellow = 30,
    Purple = 40,
    Orange = 50,
    Green = 60,
    Black = 70
  };

  struct ZoneInfo {
    Ref<Collider> Collider2D;
    Ref<Sprite> SpriteRenderer;
    PaintColor ExpectedColor = PaintColor::None;
    RECORD_FIELDS(Collider2D, SpriteRenderer, ExpectedColor)
    bool IsPainted = false;
  };

 private:
  Ref<Dragger> _paintBrushDragger;
  Ref<Sprite> _paintOnBrushSpriteRenderer;
  Color _redColor, _blueColor, _yellowColor, _purpleColor, _orangeColor, _greenColor;
  List<ZoneInfo> _zoneInfos;
  Sound paintSplashSFX, paintBrushSFX, waterDipSFX;
  FIELDS(Stage, _paintBrushDragger, _paintOnBrushSpriteRenderer, _redColor, _blueColor,
         _yellowColor, _purpleColor, _orangeColor, _greenColor, _zoneInfos, paintSplashSFX,
         paintBrushSFX, waterDipSFX)

  List<Ref<Collider>> _colliders;
  std::map<PaintColor, Color> _paintColorDict;
  PaintColor _currentPaintColor = PaintColor::None;

  void Prepare() override {
    _paintColorDict = {{PaintColor::Red, _redColor},       {PaintColor::Blue, _blueColor},
                       {PaintColor::Yellow, _yellowColor}, {PaintColor::Purple, _purpleColor},
                       {PaintColor::Orange, _orangeColor}, {PaintColor::Green, _greenColor},
                       {PaintColor::Black, Color::Black()}};
    _paintOnBrushSpriteRenderer->SetEnabled(false);
  }

  void Setup() override {
    On(_paintBrushDragger->onDragEnded, [this] { OnPaintBrushDragEnd(); });
  }

  void OnPaintBrushDragEnd() {
    const Vec3 tip = _paintOnBrushSpriteRenderer->Position();
    _colliders = Physics::OverlapCircle({tip.x, tip.y}, 0.1f, Physics::kAllLayers);
    if (const auto zone = Tagged("CustomTag5")) {
      PaintZone(zone);
    } else if (const auto pot = Tagged("CustomTag1")) {
      Dip(PaintColor::Red);
    } else if (Tagged("CustomTag2")) {
      Dip(PaintColor::Blue);
    } else if (Tagged("CustomTag3")) {
      Dip(PaintColor::Yellow);
    } else if (Tagged("CustomTag4")) {
      Play(waterDipSFX);
      _currentPaintColor = PaintColor::None;
      _paintOnBrushSpriteRenderer->color = Color::White();
      _paintOnBrushSpriteRenderer->SetEnabled(false);
    } else {
      // Let go on the blank page, the table or the wall, it only wags on its way home.
      Refuse(_paintBrushDragger->GetObject());
    }
  }

  Ref<Collider> Tagged(std::string_view tag) const {
    for (const auto& collider : _colliders)
      if (collider->HasTag(tag)) return collider;
    return {};
  }

  void PaintZone(const Ref<Collider>& collider) {
    // A dry brush, or a part already done, takes nothing: the brush only wags.
    const auto zone = std::ranges::find(_zoneInfos, collider, &ZoneInfo::Collider2D);
    if (_currentPaintColor == PaintColor::None || zone == _zoneInfos.end() || zone->IsPainted) {
      Refuse(_paintBrushDragger->GetObject());
      return;
    }
    Play(paintBrushSFX);
    Tint(zone->SpriteRenderer, _paintColorDict.at(_currentPaintColor), 0.25f);
    if (_currentPaintColor != zone->ExpectedColor) {
      Mistake(0, 1);
      return;
    }
    zone->IsPainted = true;
    if (std::ranges::all_of(_zoneInfos, &ZoneInfo::IsPainted)) Complete(1);
  }

  void Dip(PaintColor pot) {
    _currentPaintColor = Mixed(_currentPaintColor, pot);
    Play(paintSplashSFX);
    _paintOnBrushSpriteRenderer->color = _paintColorDict.at(_currentPaintColor);
    _paintOnBrushSpriteRenderer->SetEnabled(true);
  }

  // Two different primaries make the secondary between them; a secondary and anything make black.
  static PaintColor Mixed(PaintColor brush, PaintColor pot) {
    using enum PaintColor;
    if (brush == None || brush == pot) return pot;
    if (brush != Red && brush != Blue && brush != Yellow) return Black;
    if ((brush == Red && pot == Blue) || (brush == Blue && pot == Red)) return Purple;
    if ((brush == Red && pot == Yellow) || (brush == Yellow && pot == Red)) return Orange;
    return Green;
  }
};

ENUM_NAMES(Level97Stage3::PaintColor, None, Red, Blue, Yellow, Purple, Orange, Green, Black)
REGISTER_COMPONENT(Level97Stage3);

}  // namespace pondero
