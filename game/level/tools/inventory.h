#pragma once

#include "game/core/helpers/serializable_dictionary.h"
#include "game/level/tools/toucher.h"

namespace pondero {

// Slots in which picked-up objects are parked. While inactive it does nothing, and answers false.
class Inventory : public ToolBase {
 public:
  struct Slot {
    Ref<Object> transform;
    RECORD_FIELDS(transform)

    Ref<Object> parked;
  };
  // From what is pressed to what that picks up.
  using ToolDict = SerializableDictionary<Ref<Toucher>, Ref<Object>>;

  List<Slot> slots;
  OptionalRef<Object> watchRewardedAd;  // the button that offers one, for the stage to use
  FIELDS(ToolBase, slots, watchRewardedAd)

  // The one created last.
  static Ref<Inventory> Current();

  bool Initialize(const ToolDict& tools);
  // Into the first empty slot, to which a draggable object then returns when it is let go.
  bool AddTool(Ref<Object> toolObject, bool activateOnAdd = true);
  bool RemoveTool(Ref<Object> toolObject, bool deactivateOnRemove = true);
  bool RemoveAll(bool deactivateOnRemove = true);

  void OnCreate() override;
};

}  // namespace pondero
