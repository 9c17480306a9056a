#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "levels/kit/blast.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A road of tiles on a board of three columns by five rows, from the car at the left of the
// bottom-left square to the house at the right of the top-right one. Tiles swap places when one is
// dragged onto another, the pickaxe crushes the rock, and a tap on the car sends it off square by
// square. It gets home only on an unbroken road; a gap, a wrong tile or the rock blows it up.
class Level125Stage5 : public Stage {
 public:
  enum class PartType {
    None = 0,
    TopLeftCorner = 10,
    BottomRightCorner = 20,
    StraightHorizontal = 30,
    StraightVertical = 40,
    WrongPartOrRock = 50,
  };

  struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
    Cell operator+(Cell other) const { return {x + other.x, y + other.y}; }
  };

  // The two neighbours that a tile joins, in this order.
  struct PartTypeInfo {
    List<Cell> ExpectedInOutPoints;
  };

  struct PartInfo {
    Ref<pondero::Dropper> Dropper;
    Level125Stage5::PartType PartType = PartType::None;
    bool HasRock = false;
    RECORD_FIELDS(Dropper, PartType, HasRock)

    const Level125Stage5::PartTypeInfo* PartTypeInfo = nullptr;

    Ref<Object> Tile() const { return Dropper->GetObject(); }
    Ref<Object> Slot() const { return Tile()->Parent(); }
    Cell GridPosition() const { return CellOf(Slot()); }
    Vec3 WorldPosition() const { return Tile()->Position(); }
    Vec3 GetWorldPositionWithGridOffset(Cell offset) const {
      return Slot()->ToWorld(Vec3{static_cast<float>(offset.x), static_cast<float>(offset.y), 0});
    }
  };

  static constexpr int GRID_WIDTH = 3, GRID_HEIGHT = 5;

 private:
  Sound carHornSFX, carEngineLoopSFX, carCrashSFX, stoneBreakSFX, carBrakingSFX;
  Ref<Toucher> _carToucher;
  Ref<Dropper> _pickaxeDropper;
  Ref<Object> _carDestinationPoint;
  Ref<Sprite> _rockSpriteRenderer;
  Picture _rockCrushedSprite;
  Ref<Object> _carIdleVisuals, _carRunningVisuals, _carExplodingVisuals;
  Ref<Sprite> _explosionEffectSpriteRenderer;
  Ref<Object> _containerTransform;
  List<PartInfo> _partInfos;
  FIELDS(Stage, carHornSFX, carEngineLoopSFX, carCrashSFX, stoneBreakSFX, carBrakingSFX,
         _carToucher, _pickaxeDropper, _carDestinationPoint, _rockSpriteRenderer,
         _rockCrushedSprite, _carIdleVisuals, _carRunningVisuals, _carExplodingVisuals,
         _explosionEffectSpriteRenderer, _containerTransform, _partInfos)

  // Each square holds the index of its tile in _partInfos, or -1.
  std::array<std::array<int, GRID_HEIGHT>, GRID_WIDTH> _grid{};
  std::map<PartType, PartTypeInfo> _partTypeInfoDict;
  bool _isRockCrushed = false;
  SoundHandle _carEngineSound;

  // A slot's square: its local place, each part cut to a whole number towards zero.
  static Cell CellOf(const Ref<Object>& slot) {
    const Vec3 at = slot->LocalPosition();
    return {static_cast<int>(std::trunc(at.x)), static_cast<int>(std::trunc(at.y))};
  }
  static bool OnBoard(Cell cell) {
    return cell.x >= 0 && cell.x < GRID_WIDTH && cell.y >= 0 && cell.y < GRID_HEIGHT;
  }

  // The tile in that square, or -1 off the board or in a square that no tile has.
  int GetPartInfo(Cell cell) const { return OnBoard(cell) ? _grid[cell.x][cell.y] : -1; }

  void Prepare() override {
    _partTypeInfoDict = {
        {PartType::TopLeftCorner, {{{0, -1}, {1, 0}}}},
        {PartType::BottomRightCorner, {{{-1, 0}, {0, 1}}}},
        {PartType::StraightHorizontal, {{{-1, 0}, {1, 0}}}},
        {PartType::StraightVertical, {{{0, -1}, {0, 1}}}},
    };
    for (auto& column : _grid) column.fill(-1);
    for (int i = 0; i < _partInfos.Count(); ++i) {
      auto& part = _partInfos[i];
      const Cell cell = part.GridPosition();
      // A slot off the board would write outside the grid: it is left out, and its tile with it.
      if (OnBoard(cell))
        _grid[cell.x][cell.y] = i;
      else
        Log::Error("Level 125 stage 5: the tile {} lies off the board, at {}, {}",
                   part.Tile()->Path(), cell.x, cell.y);
      const auto found = _partTypeInfoDict.find(part.PartType);
      part.PartTypeInfo = found == _partTypeInfoDict.end() ? nullptr : &found->second;
    }
    ActivateIdleCarVisuals();
    _carExplodingVisuals->Hide();
    _explosionEffectSpriteRenderer->SetEnabled(false);
  }

  void Setup() override {
    for (int i = 0; i < _partInfos.Count(); ++i) {
      On(_partInfos[i].Dropper->onDropped,
         [this, i](List<Ref<Collider>> colliders) { OnAnyPartDropped(i, colliders); });
      RefuseWhenDroppedInVain(*this, _partInfos[i].Dropper->GetDragger());
    }
    On(_carToucher->onPress, [this] { OnCarTouched(); });
    On(_pickaxeDropper->onDropped,
       [this](List<Ref<Collider>> colliders) { OnPickaxeDropped(colliders); });
    RefuseWhenDroppedInVain(*this, _pickaxeDropper->GetDragger());
  }

  void OnAnyPartDropped(int p, const List<Ref<Collider>>& colliders) {
    auto& dragged = _partInfos[p];
    const Vec3 at = dragged.WorldPosition();
    Ref<Collider> nearest;
    float best = 0;
    for (const auto& collider : colliders) {
      if (!collider->HasTag(Tags::CUSTOM_TAG_1) || collider->GetObject() == dragged.Tile())
        continue;
      const float distance = (collider->GetObject()->Position() - at).Length();
      if (!nearest || distance < best) {
        nearest = collider;
        best = distance;
      }
    }
    if (!nearest || !nearest->GetObject()->Parent()) return;
    const Cell there = CellOf(nearest->GetObject()->Parent());
    const Cell here = dragged.GridPosition();
    const int q = GetPartInfo(there);
    if (q < 0 || q == p || !OnBoard(here)) return;
    auto& other = _partInfos[q];
    _grid[here.x][here.y] = q;
    _grid[there.x][there.y] = p;
    const auto hereSlot = dragged.Slot(), thereSlot = other.Slot();
    dragged.Tile()->SetParent(thereSlot, Keep::LocalPose);
    other.Tile()->SetParent(hereSlot, Keep::LocalPose);
    const auto draggedDragger = dragged.Dropper->GetDragger(),
               otherDragger = other.Dropper->GetDragger();
    draggedDragger->CancelResetPositionAnimation(false);
    otherDragger->CancelResetPositionAnimation(false);
    draggedDragger->ResetPosition(false, true);
    otherDragger->ResetPosition(false, true);
  }

  void OnPickaxeDropped(const List<Ref<Collider>>& colliders) {
    for (const auto& collider : colliders) {
      if (!collider->HasTag(Tags::CUSTOM_TAG_2)) continue;
      _pickaxeDropper->GetDragger()->Deactivate();
      _rockSpriteRenderer->image = _rockCrushedSprite;
      Play(stoneBreakSFX);
      _isRockCrushed = true;
      return;
    }
  }

  void ActivateIdleCarVisuals() {
    _carIdleVisuals->Show();
    _carRunningVisuals->Hide();
  }
  void ActivateRunningCarVisuals() {
    _carIdleVisuals->Hide();
    _carRunningVisuals->Show();
    _carEngineSound = Play(carEngineLoopSFX);
  }
  void ActivateExplodingCarVisuals() {
    _carIdleVisuals->Hide();
    _carRunningVisuals->Hide();
    _carExplodingVisuals->Show();
  }
  void StopEngineSound() {
    if (_carEngineSound.IsPlaying()) _carEngineSound.Stop();
  }

  // The car turns to face the way it drives: it is seen from above.
  Tween Drive(Vec3 to) {
    const auto car = _carToucher->GetObject();
    const Vec3 way = to - car->LocalPosition();
    if (way.Length() > 0.01f)
      LocalRotate(car, std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>, 0.15f);
    return LocalMove(car, to, 0.5f);
  }

  void OnCarTouched() { StartRoutine(CarTouchedCoroutine()); }

  Routine CarTouchedCoroutine() {
    DisableInputs();
    Play(carHornSFX);
    Cell car{-1, 0}, previous = car;
    const Cell home{3, 4};
    int target = -1;
    while (true) {
      const int c = GetPartInfo(car);
      if (c >= 0) {
        const auto& part = _partInfos[c];
        if (!part.PartTypeInfo) {
          co_await Explode();
          Mistake(0, 1);
          co_return;
        }
        bool connected = false;
        Cell exit{};
        for (const Cell offset : part.PartTypeInfo->ExpectedInOutPoints) {
          const Cell neighbour = part.GridPosition() + offset;
          if (neighbour == previous)
            connected = true;
          else
            target = GetPartInfo(neighbour);
          exit = offset;
        }
        if (!connected) {
          co_await Explode();
          Mistake(0, 1);
          co_return;
        }
        if (target < 0) {
          const bool reachesHome = car == home + Cell{-1, 0};
          const Vec3 destination = reachesHome ? _carDestinationPoint->Position()
                                               : part.GetWorldPositionWithGridOffset(exit);
          ActivateRunningCarVisuals();
          co_await Drive(destination);
          StopEngineSound();
          if (reachesHome) {
            Play(carBrakingSFX);
            ActivateIdleCarVisuals();
            Complete(1);
          } else {
            co_await Explode();
            Mistake(0, 1);
          }
          co_return;
        }
      }
      if (target < 0) target = GetPartInfo({0, 0});
      // A board with no first square has no road at all.
      if (target < 0) {
        co_await Explode();
        Mistake(0, 1);
        co_return;
      }
      ActivateRunningCarVisuals();
      co_await Drive(_partInfos[target].WorldPosition());
      previous = car;
      car = _partInfos[target].GridPosition();
      if (_partInfos[target].HasRock && !_isRockCrushed) {
        co_await Explode();
        Mistake(0, 1);
        co_return;
      }
    }
  }

  Routine Explode() {
    StopEngineSound();
    co_await ExplodeTheCarCoroutine();
  }

  Routine ExplodeTheCarCoroutine() {
    ActivateExplodingCarVisuals();
    Shake(_containerTransform, 1, 0.1f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    Play(carCrashSFX);
    const auto holder = _explosionEffectSpriteRenderer->GetObject()->Parent()->Parent();
    holder->SetPosition(_carToucher->Position());
    // The flash swells a little past its size from the size it has, settles and fades.
    BlowUp(*this,
           {.flash = _explosionEffectSpriteRenderer, .holder = holder, .startScale = std::nullopt});
    auto burst = Sequence();
    for (const auto& piece : _carExplodingVisuals->Children()) {
      const Vec2 point = Random::InsideUnitCircle();
      const Vec2 direction = point.Length() > 0.00001f ? point.Normalized() : Vec2{};
      const float distance = Random::Range(1.f, 2.f);
      burst.Insert(0, LocalMoveBy(piece, Vec3{direction.x, direction.y, 0} * distance, 0.5f));
    }
    co_await burst.SetEase(Ease::OutQuad);
  }
};

ENUM_NAMES(Level125Stage5::PartType, None, TopLeftCorner, BottomRightCorner, StraightHorizontal,
           StraightVertical, WrongPartOrRock)

REGISTER_COMPONENT(Level125Stage5);

}  // namespace pondero
