#pragma once

#include "game/level/tools/dragger.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero {

class SwitcherItem;

// When two items change places.
enum class SwitchEvent { OnRelease, OnTriggerEnter };
ENUM_NAMES(SwitchEvent, OnRelease, OnTriggerEnter)

// One place of a Switcher. Its area is the TriggerEmitter of its object.
class SwitcherPlace : public Component {
 public:
  static inline Event<> OnItemsChanged;

  Ref<SwitcherItem> Item() const { return _item; }
  void Initialize(Ref<SwitcherItem> initialItem, SwitchEvent switchEvent);
  // Takes `otherItem`, and sends its own item to where that one was.
  void SwitchItems(Ref<SwitcherItem> otherItem);

  void OnLoaded(const DataNode& source) override;

 private:
  void Hold(Ref<SwitcherItem> item);
  // The collider's item, if that is a movable one from another place.
  Ref<SwitcherItem> Visitor(const Ref<Collider>& collider) const;
  void Entered(const Ref<SwitcherItem>& visitor);
  void Left(const Ref<SwitcherItem>& visitor);

  SwitchEvent _switchEvent{};
  Ref<SwitcherItem> _item;
};

// One item of a Switcher. It is moved by the Dragger of its object.
class SwitcherItem : public Actor {
 public:
  static inline Event<> OnItemReleased;

  Ref<SwitcherPlace> Place() const { return _place; }
  Ref<Dragger> GetDragger() const { return Get<Dragger>(); }
  void Initialize();
  void SetSwitcherPlace(Ref<SwitcherPlace> place) { _place = place; }
  // It cannot be taken on the way.
  void SlideIntoPlace();
  // Nor after this.
  void Freeze();

  // The candidate is the place that it would go to if it were let go now.
  Ref<SwitcherPlace> Candidate() const { return _candidate; }
  void SetAsCandidate(Ref<SwitcherPlace> place) { _candidate = place; }
  void SetAsFree(Ref<SwitcherPlace> place);

  void OnLoaded(const DataNode& source) override;

 private:
  Ref<SwitcherPlace> _place, _candidate;
  Tween _slide;
};

// A row of places with an item in each. Dragging an item onto another place exchanges the two,
// until they stand in the right order.
class Switcher : public Component {
 public:
  List<Ref<SwitcherPlace>> switcherPlaces;
  List<Ref<SwitcherItem>> switcherItems;  // each starts in the place of its index
  List<Ref<SwitcherItem>> correctSwitcherItemsOrder;
  SwitchEvent switchEvent = SwitchEvent::OnRelease;
  FIELDS(Component, switcherPlaces, switcherItems, correctSwitcherItemsOrder, switchEvent)

  Event<> onItemsSwitched;
  Event<> onItemPlacesAreCorrected;  // the items are frozen after it

  void OnLoaded(const DataNode& source) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CheckOrder();
};

}  // namespace pondero
