#pragma once

#include "game/level/tools/dragger.h"

namespace pondero {

// When a drag of its object ends, reports what lies under it.
class Dropper : public ToolBase {
 public:
  enum class DepthCheckMode { None = 0, Inside = 10, Outside = 20 };

  bool useOverlapPointInstead = false;
  OptionalRef<Collider> overriddenTriggerCollider;  // tested in place of the object's own
  OptionalRef<Object> pointToCheckOverlap;          // else the middle of the object's collider
  int maxAllowedOverlapCount = 10;                  // at the point, the object itself included
  DepthCheckMode checkDepth = DepthCheckMode::None;
  float minDepth = 0;
  float maxDepth = 0;
  FIELDS(ToolBase, useOverlapPointInstead, overriddenTriggerCollider, pointToCheckOverlap,
         maxAllowedOverlapCount, checkDepth, minDepth, maxDepth)

  // Not raised over nothing.
  Event<List<Ref<Collider>>> onDropped;

  Ref<Dragger> GetDragger() const { return Get<Dragger>(); }

  void OnLoaded(const DataNode& source) override { Require<Dragger>(*this, source); }
  void OnCreate() override;

 private:
  void CheckDrop();
  bool IsAtWantedDepth(const Collider& collider) const;
};
ENUM_NAMES(Dropper::DepthCheckMode, None, Inside, Outside)

}  // namespace pondero
