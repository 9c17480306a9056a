#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Nine numbers for nine places, but the nine lies upside down among them as a second six: turned
// over, it becomes the nine and can be dragged.
class Level94Stage2 : public Stage {
  static constexpr float kTurnedOverAbove = 160, kBarelyTurned = 5;
  static constexpr int kNumberCount = 9;

  List<Ref<Collider>> _gridColliders;
  List<Ref<Dragger>> _numberDraggers;
  Ref<Rotator> _number9Rotator;
  Ref<Dragger> _number9Dragger;
  Color _green, _red;
  Sound correctPlacementSFX, wrongPlacementSFX;
  FIELDS(Stage, _gridColliders, _numberDraggers, _number9Rotator, _number9Dragger, _green, _red,
         correctPlacementSFX, wrongPlacementSFX)

  int _correctNumberCount = 0;

  void Setup() override {
    _number9Dragger->Deactivate();
    On(_number9Rotator->onRotate, [this](float angle) { OnRotate(angle); });
    // Pulled at, or turned the way it does not go, the six only wags.
    On(_number9Rotator->onRelease, [this] {
      if (_number9Rotator->IsActive() && _number9Rotator->Angle() < kBarelyTurned)
        Refuse(_number9Rotator->GetObject());
    });
    for (const auto& dragger : _numberDraggers) {
      On(dragger->onDragEnded, [this, dragger] { OnDropped(dragger); });
      RefuseWhenDroppedInVain(*this, dragger);
    }
  }

  void OnRotate(float angle) {
    if (angle <= kTurnedOverAbove) return;
    _number9Rotator->Deactivate();
    LocalRotate(_number9Rotator, Vec3{0, 0, 180}, 0.1f);
    _number9Dragger->Activate();
  }

  void OnDropped(const Ref<Dragger>& dragger) {
    const auto number = dragger->GetObject();
    for (const auto& cell : _gridColliders) {
      const auto at = number->Position();
      if (!cell->OverlapPoint(Vec2(at.x, at.y))) continue;
      // Let go, it had set off home; in a cell it stays.
      dragger->CancelResetPositionAnimation();
      number->SetParent(cell->GetObject());
      number->SetLocalPosition(Vec3{});
      const auto sprite = number->Get<Sprite>();
      if (!cell->HasTag(number->Tag())) {
        Play(wrongPlacementSFX);
        sprite->color = _red;
        Mistake(0, 0.5f);
        return;
      }
      Play(correctPlacementSFX);
      sprite->color = _green;
      // In its own place it stays, and so counts once: taken out and dropped there again it would
      // count twice, and let go elsewhere it would slide to its old place as seen from the cell.
      dragger->Deactivate();
      ++_correctNumberCount;
      if (_correctNumberCount >= kNumberCount) {
        Complete(0.5f);
        return;
      }
    }
  }
};

REGISTER_COMPONENT(Level94Stage2);

}  // namespace pondero
