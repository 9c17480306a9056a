#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "game/level/tools/tool.h"

namespace pondero {

// Tells a stage what touches its object. Each event gives the other collider.
class TriggerEmitter : public ColliderTool, public IContactListener {
 public:
  // Whether what the player let go, on its way home, touches this too. What slides home touches
  // nothing by default (Physics::LetPass); a stage whose rules want it to count sets this.
  bool hearsWayHome = false;
  FIELDS(ColliderTool, hearsWayHome)

  Event<Ref<Collider>> onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;
  // Between solid colliders.
  Event<Collision> onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D;

  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerStay(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  bool HearsPassers() const override { return hearsWayHome; }
  // Switched on, it tells what the player already holds over it as entering now.
  void Activate() override;

 private:
  bool ReportsExits() const;
  // What touches its colliders, as the physics last found it.
  List<Ref<Collider>> Contacts() const;
};

// What vanishes with its level does not "leave" anything. Unwired, no scene is ever unloading.
class ISceneTeardown {
 public:
  virtual ~ISceneTeardown() = default;
  virtual bool IsUnloadingScene() { return false; }
};

}  // namespace pondero
