#include "game/level/tools/tool.h"

#include "engine/input/input.h"
#include "engine/physics/colliders.h"

namespace pondero {
namespace {

void EnsureCollider(SceneItem& tool) {
  if (!tool.Get<Collider>()) tool.Add<BoxCollider>();
}

}  // namespace

void ToolBase::Activate() {
  _isActive = true;
  _isDone = false;
  onActivated();
}

void ToolBase::Deactivate() {
  _isDone = _isDone || (_isActive && _inPlay);
  _isActive = false;
  onDeactivated();
}

void ToolBase::ResetActivityStatus() {
  if (!_cachedActivityStatus) return;
  if (*_cachedActivityStatus) {
    Activate();
  } else {
    Deactivate();
  }
}

// A stage may have switched its tools off before it was first shown; what it cached then stands.
void ToolBase::OnCreate() {
  if (!_cachedActivityStatus) SetCachedActivityStatus();
}

void PointerTool::Activate() {
  const bool wasActive = IsActive();
  ColliderTool::Activate();
  // A player who holds a thing as it becomes ready, an eye that opens or a torch lit in her hand,
  // has it; else the press, taken by nothing, would wait for a release to be tried again.
  if (!wasActive && IsInPlay() && IsActiveAndEnabled()) Input::OfferHeldPress(GetObject(), *this);
}

bool ToolBase::IsMouseOverUI() { return Input::IsPointerOverUi(); }

Vec2 ToolBase::GetMousePosition() { return Input::PointerWorldPosition(); }

// Already here, so that a stage finds the collider of an object that is still hidden.
void ColliderTool::OnLoaded(const DataNode&) { EnsureCollider(*this); }

void ColliderTool::OnCreate() {
  ToolBase::OnCreate();
  EnsureCollider(*this);
}

}  // namespace pondero
