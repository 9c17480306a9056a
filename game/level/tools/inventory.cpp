/*
 * Keeps picked-up objects in a fixed set of slots, where an empty `parked` marks a free one.
 * Initialize links each toucher's press to AddTool, which parks the object under the slot;
 * RemoveTool frees the slot and detaches the object.
 */
#include "game/level/tools/inventory.h"

#include "engine/base/global.h"
#include "game/level/tools/dragger.h"

namespace pondero {

REGISTER_COMPONENT(Inventory);

Ref<Inventory> Inventory::Current() { return Global<Ref<Inventory>>(); }

void Inventory::OnCreate() {
  ToolBase::OnCreate();
  Global<Ref<Inventory>>() = this;
}

bool Inventory::Initialize(const ToolDict& tools) {
  if (!IsActive()) return false;
  for (const auto& [toucher, tool] : tools) {
    On(toucher->onPress, [this, toucher, tool] {
      // With every slot taken the toucher stays visible, so it can be pressed again later.
      if (AddTool(tool)) toucher->Hide();
    });
  }
  return true;
}

bool Inventory::AddTool(Ref<Object> toolObject, bool activateOnAdd) {
  const auto slot = std::ranges::find_if(slots, [](const Slot& slot) { return !slot.parked; });
  if (!IsActive() || slot == slots.end()) return false;
  slot->parked = toolObject;
  toolObject->SetParent(slot->transform);
  toolObject->SetLocalPosition({});
  if (activateOnAdd) toolObject->Show();
  if (const auto dragger = toolObject->Get<Dragger>()) {
    dragger->autoResetSpace = Dragger::Space::Local;
    dragger->autoResetPositionOnRelease = true;
    // Called after the object has been moved into the slot, because it takes the present position
    // as home.
    dragger->UpdateAutoResetPosition();
  }
  return true;
}

bool Inventory::RemoveTool(Ref<Object> toolObject, bool deactivateOnRemove) {
  const auto slot = std::ranges::find(slots, toolObject, &Slot::parked);
  if (!IsActive() || !toolObject || slot == slots.end()) return false;
  slot->parked = {};
  if (deactivateOnRemove) toolObject->Hide();
  toolObject->SetParent({});
  return true;
}

bool Inventory::RemoveAll(bool deactivateOnRemove) {
  // An empty slot passes null, which RemoveTool turns away.
  for (const Slot& slot : slots) RemoveTool(slot.parked, deactivateOnRemove);
  return IsActive();
}

}  // namespace pondero
