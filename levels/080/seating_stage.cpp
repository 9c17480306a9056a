/*
 * Turns trigger events into seating, with one index tying a seat's emitter to its entries in the
 * three per-seat lists. Entering and leaving keep the candidate collider up to date; letting go
 * picks a seat from those candidates, records the sitter and hands over to the derived stage's
 * CheckSeating.
 */
#include "levels/080/seating_stage.h"

namespace pondero {

void Level80SeatingStage::TrackSeats(List<Ref<TriggerEmitter>> seats,
                                     const List<Ref<Dragger>>& characters) {
  _seats = std::move(seats);
  // Sized before SetupSeat runs, because its callbacks index these lists without a bounds check.
  _currentColliders.assign(_seats.size(), {});
  _chairTags.assign(_seats.size(), {});
  _seatedCharacters.assign(_seats.size(), {});
  for (int i = 0; i < int(_seats.size()); ++i) SetupSeat(_seats[i], i);
  for (const auto& character : characters) {
    OnLetGo(character, [this, character] { HandleDragEnded(character); });
  }
}

void Level80SeatingStage::SetupSeat(const Ref<TriggerEmitter>& seat, int index) {
  On(seat->onTriggerEnter2D, [this, index](Ref<Collider> other) {
    if (IsCharacter(other->GetObject()->Tag())) _currentColliders[index] = other;
  });
  On(seat->onTriggerExit2D, [this, index](Ref<Collider> other) {
    const std::string& tag = other->GetObject()->Tag();
    if (!IsCharacter(tag)) return;
    // If a second character came over the seat meanwhile, the slot already holds its collider, and
    // the first one leaving must not erase it.
    if (_currentColliders[index] == other) _currentColliders[index] = {};
    if (_chairTags[index] == tag) _chairTags[index].clear();
    OnSeatLeft(index);
  });
}

bool Level80SeatingStage::AllTaken() const {
  return std::ranges::all_of(_chairTags, [](const std::string& tag) { return !tag.empty(); });
}

// How much of the seat's area the collider covers.
float Level80SeatingStage::Overlap(int seat, const Ref<Collider>& collider) const {
  const auto area = _seats[seat]->GetObject()->Get<Collider>();
  if (!area || !collider) return 0;
  const Box both = area->Bounds().Intersection(collider->Bounds());
  return both.IsEmpty() ? 0 : both.Width() * both.Height();
}

void Level80SeatingStage::HandleDragEnded(Ref<Dragger> dragger) {
  if (!dragger || !MaySit(dragger)) return;
  const Ref<Object> character = dragger->GetObject();
  // Let go across two seats, the character takes the one that it covers more of, the first of
  // equals: the one that the player let go nearer, even on the next sofa.
  int seat = -1;
  // With overlaps of 0.2, 0.5 and 0.5 on seats 0 to 2, seat 1 wins: the strict comparison keeps
  // the earlier of equals, and seat < 0 admits the first candidate even at zero overlap.
  for (int i = 0; i < int(_seats.size()); ++i) {
    if (!_currentColliders[i] || _currentColliders[i]->GetObject() != character) continue;
    if (seat < 0 || Overlap(i, _currentColliders[i]) > Overlap(seat, _currentColliders[seat]))
      seat = i;
  }
  if (seat < 0) return;
  BeforeSitting(dragger);
  PlaySitSound(dragger);
  character->SetLocalPosition(GetSeatTransform(seat));
  dragger->Deactivate();
  GetSeatEmitter(seat)->Deactivate();
  // Both records must be written before CheckSeating, which reads the seating from them.
  _chairTags[seat] = character->Tag();
  _seatedCharacters[seat] = character;
  character->Get<Character>()->PlayAnimation(SitState(character->Tag()));
  CheckSeating();
}

}  // namespace pondero
