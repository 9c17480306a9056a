/*
 * Runs a puzzle in which items trade places by being dragged. A place notices an item entering its
 * area and either becomes its candidate until release or switches at once. Each release ends with
 * an event on which the Switcher compares the places with the wanted order. An item's dragger is
 * off while it slides, and stays off once the order is right.
 */
#include "game/level/tools/switcher.h"

namespace pondero {
namespace {

// Relative to the place, which Hold makes the item's parent.
constexpr Vec3 kRestingPosition{0, 0, -1};

}  // namespace

REGISTER_COMPONENT(Switcher);
REGISTER_COMPONENT(SwitcherPlace);
REGISTER_COMPONENT(SwitcherItem);

void Switcher::OnLoaded(const DataNode& source) {
  const int count = switcherPlaces.Count();
  const int ordered = correctSwitcherItemsOrder.Count();
  // The order may be left out; CheckOrder then has nothing to compare.
  if (switcherItems.Count() != count || (ordered != 0 && ordered != count))
    source.Fail("a Switcher has one item for each place");
}

void Switcher::OnStart() {
  for (int i = 0; i < switcherPlaces.Count(); ++i)
    switcherPlaces[i]->Initialize(switcherItems[i], switchEvent);
}

void Switcher::OnEnable() {
  // Both events are static and shared by all items and places, so OnDisable has to unsubscribe.
  On(SwitcherItem::OnItemReleased, [this] { CheckOrder(); });
  On(SwitcherPlace::OnItemsChanged, [this] { onItemsSwitched(); });
}

void Switcher::OnDisable() {
  SwitcherItem::OnItemReleased.Unsubscribe(*this);
  SwitcherPlace::OnItemsChanged.Unsubscribe(*this);
}

void Switcher::CheckOrder() {
  if (correctSwitcherItemsOrder.empty()) return;
  for (int i = 0; i < switcherPlaces.Count(); ++i)
    if (switcherPlaces[i]->Item() != correctSwitcherItemsOrder[i]) return;
  onItemPlacesAreCorrected();
  for (const auto& item : switcherItems) item->Freeze();
}

void SwitcherPlace::OnLoaded(const DataNode& source) { Require<TriggerEmitter>(*this, source); }

void SwitcherPlace::Initialize(Ref<SwitcherItem> initialItem, SwitchEvent switchEvent) {
  _switchEvent = switchEvent;
  Hold(initialItem);
  // Comes after Hold, since the position is local to the new parent.
  initialItem->SetLocalPosition(kRestingPosition);
  initialItem->Initialize();
  const auto area = Get<TriggerEmitter>();
  On(area->onTriggerEnter2D, [this](Ref<Collider> other) { Entered(Visitor(other)); });
  On(area->onTriggerExit2D, [this](Ref<Collider> other) { Left(Visitor(other)); });
}

void SwitcherPlace::SwitchItems(Ref<SwitcherItem> otherItem) {
  // Read first, because Hold(otherItem) below changes the item's place.
  const Ref<SwitcherPlace> otherPlace = otherItem->Place();
  // Sends this place's item off before Hold(otherItem) overwrites it. With A here and B there, the
  // other place gets A, then this one B.
  otherPlace->Hold(_item);
  otherPlace->_item->SlideIntoPlace();
  Hold(otherItem);
  // With OnTriggerEnter the item is still in the finger's hold, and ResetPosition brings it to its
  // new place on release.
  if (_switchEvent == SwitchEvent::OnRelease) otherItem->SlideIntoPlace();
  OnItemsChanged();
}

void SwitcherPlace::Hold(Ref<SwitcherItem> item) {
  _item = item;
  item->SetParent(this);
  item->SetSwitcherPlace(this);
}

Ref<SwitcherItem> SwitcherPlace::Visitor(const Ref<Collider>& collider) const {
  const auto item = collider->Get<SwitcherItem>();
  // An item whose dragger is off, because it slides or is frozen, is no visitor.
  return item && item != _item && item->GetDragger()->IsActive() ? item : nullptr;
}

void SwitcherPlace::Entered(const Ref<SwitcherItem>& visitor) {
  if (!visitor || !visitor->GetDragger()->IsDragging()) return;
  if (_switchEvent == SwitchEvent::OnRelease) {
    visitor->SetAsCandidate(this);
  } else {
    SwitchItems(visitor);
  }
}

// An item that straddles two places leaves the first after the second has become its candidate.
void SwitcherPlace::Left(const Ref<SwitcherItem>& visitor) {
  if (visitor && visitor->Candidate() == this) visitor->SetAsFree(this);
}

void SwitcherItem::OnLoaded(const DataNode& source) { Require<Dragger>(*this, source); }

void SwitcherItem::Initialize() {
  const auto dragger = GetDragger();
  dragger->autoResetPositionOnRelease = false;
  dragger->autoResetSpace = Dragger::Space::Local;
  // The rest position is local, so it stays valid when the item gets another parent.
  dragger->UpdateAutoResetPosition(kRestingPosition);
  On(dragger->onDragEnded, [this] {
    // Clears the candidate as it is taken, so it cannot count for a later release.
    if (const auto candidate = std::exchange(_candidate, {})) {
      candidate->SwitchItems(this);
    } else {
      GetDragger()->ResetPosition();
    }
    // Comes after the switch, so that CheckOrder sees the new arrangement.
    OnItemReleased();
  });
}

void SwitcherItem::SetAsFree(Ref<SwitcherPlace> place) {
  if (_candidate != place)
    return Log::Error("Trying to set a place as free, but it is not the candidate place.");
  _candidate = {};
}

void SwitcherItem::SlideIntoPlace() {
  GetDragger()->Deactivate();
  GetDragger()->CancelResetPositionAnimation();
  // Ends an earlier slide, so that two never move the item at once.
  _slide.Kill();
  _slide = LocalMove(this, kRestingPosition, 0.2f).SetEase(Ease::Linear).OnComplete([this] {
    GetDragger()->Activate();
  });
}

void SwitcherItem::Freeze() {
  // A slide under way may finish, but must no longer switch the dragger back on.
  _slide.OnComplete({});
  GetDragger()->Deactivate();
}

}  // namespace pondero
