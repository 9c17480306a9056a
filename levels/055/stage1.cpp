/*
 * Each stick listens for its own drop and looks among the colliders under it for a point with the
 * tag of its direction. Place then fixes the stick there and marks the point as taken in the
 * zones. Nothing is judged before the last stick is down, so a bad layout costs nothing until
 * then.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Matches laid on the grid's gaps. Once all are down, the stage is won if some square is closed.
class Level55Stage1 : public Stage {
  struct SnapPointInfo {
    Ref<Object> SnapPoint;
    // Left out of RECORD_FIELDS: it starts false and Place sets it.
    bool IsOccupied = false;
    RECORD_FIELDS(SnapPoint)
  };
  struct ZoneInfo {
    List<SnapPointInfo> SnapPoints;
    RECORD_FIELDS(SnapPoints)
    bool IsFullyOccupied() const {
      // True for an empty list too, so a zone without points would count as closed.
      return std::ranges::all_of(SnapPoints, &SnapPointInfo::IsOccupied);
    }
  };

  List<Ref<Object>> _horizontalSticks, _verticalSticks;
  List<ZoneInfo> _zones;
  FIELDS(Stage, _horizontalSticks, _verticalSticks, _zones)

  int _totalSticksPlaced = 0;

  void Setup() override {
    // Let go where nothing takes it, a piece wags on its way home.
    for (const auto& piece : GetAllInChildren<Dragger>()) RefuseWhenDroppedInVain(*this, piece);
    for (const auto& stick : _horizontalSticks) ListenToDrop(stick, "CustomTag1");
    for (const auto& stick : _verticalSticks) ListenToDrop(stick, "CustomTag2");
  }

  void ListenToDrop(const Ref<Object>& stick, std::string tag) {
    On(stick->Get<Dropper>()->onDropped, [this, stick, tag](const List<Ref<Collider>>& under) {
      const auto point = std::ranges::find_if(under, [&](const auto& c) { return c->HasTag(tag); });
      if (point != under.end()) Place(stick, (*point)->GetObject());
    });
  }

  void Place(const Ref<Object>& stick, const Ref<Object>& point) {
    const Ref<Dragger> dragger = stick->GetInChildren<Dragger>();
    dragger->Deactivate();
    dragger->CancelResetPositionAnimation(true);
    if (const auto emitter = point->GetInChildren<TriggerEmitter>()) emitter->Deactivate();
    stick->SetPosition(point->Position());
    // A side shared by two squares can be listed in both zones, so the search goes on after a
    // match.
    for (ZoneInfo& zone : _zones) {
      for (SnapPointInfo& info : zone.SnapPoints)
        if (info.SnapPoint == point) info.IsOccupied = true;
    }
    // With two horizontal and two vertical sticks, the first three return here and the fourth is
    // judged.
    if (++_totalSticksPlaced != _horizontalSticks.Count() + _verticalSticks.Count()) return;
    std::ranges::any_of(_zones, &ZoneInfo::IsFullyOccupied) ? Complete(1) : Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level55Stage1);

}  // namespace pondero
