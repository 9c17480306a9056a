#pragma once

#include <cstdint>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "game/level/tools/tool.h"

namespace pondero {

// An enter that counts who subscribes to it, so that a place can tell whether someone began to
// listen after a thing came: Owner::On reaches these, as the event's own type.
class EnterEvent : public Event<Ref<Collider>> {
 public:
  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    ++_subscribed;
    return Event::Subscribe(owner, std::move(function));
  }
  template <class Function>
  Subscription Subscribe(Function function) {
    ++_subscribed;
    return Event::Subscribe(std::move(function));
  }
  // How many subscriptions it has had.
  uint64_t Subscribed() const { return _subscribed; }

 private:
  uint64_t _subscribed = 0;
};

// Tells a stage what touches its object. Each event gives the other collider.
class TriggerEmitter : public ColliderTool, public IContactListener {
 public:
  // Whether what the player let go, on its way home, touches this too. What slides home touches
  // nothing by default (Physics::LetPass); a stage whose rules want it to count sets this.
  bool hearsWayHome = false;
  FIELDS(ColliderTool, hearsWayHome)

  EnterEvent onTriggerEnter2D;
  Event<Ref<Collider>> onTriggerStay2D, onTriggerExit2D;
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
  // Let go over it, `other` is told as entering now if someone began to listen only after it
  // came, as a pit that takes the bowl once the bowl is filled: else the place would have judged
  // only its coming, when it could not take it yet.
  void TellLetGo(const Ref<Collider>& other);

 private:
  void TellEnter(const Ref<Collider>& other);
  bool ReportsExits() const;
  // What touches its colliders, as the physics last found it.
  List<Ref<Collider>> Contacts() const;

  // What was last told as entering, and how many had subscribed by the end of that telling.
  struct Told {
    Ref<Collider> other;
    uint64_t subscribed = 0;
  };
  List<Told> _told;
};

// What vanishes with its level does not "leave" anything. Unwired, no scene is ever unloading.
class ISceneTeardown {
 public:
  virtual ~ISceneTeardown() = default;
  virtual bool IsUnloadingScene() { return false; }
};

}  // namespace pondero
