#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// Seats that each keep the character over them, so that a character let go over a free seat sits
// down there. Stages 2 to 4 seat their characters so, and each judges the seating by its own rule.
// The characters and the seats share a parent, as a seat's place is where its sitter goes.
class Level80SeatingStage : public Stage {
 protected:
  // For each seat: the character's collider over it, the tag of whoever sits there, and who.
  std::vector<Ref<Collider>> _currentColliders;
  std::vector<std::string> _chairTags;
  std::vector<Ref<Object>> _seatedCharacters;

  void TrackSeats(List<Ref<TriggerEmitter>> seats, const List<Ref<Dragger>>& characters);
  // Whoever of the characters comes over the seat, until they leave it again.
  void SetupSeat(const Ref<TriggerEmitter>& seat, int index);
  const Ref<TriggerEmitter>& GetSeatEmitter(int index) const { return _seats[index]; }
  Vec3 GetSeatTransform(int index) const { return _seats[index]->LocalPosition(); }
  bool AllTaken() const;

  virtual bool IsCharacter(std::string_view tag) const = 0;
  // Whether this character may take a seat at all.
  virtual bool MaySit(const Ref<Dragger>&) const { return true; }
  virtual void OnSeatLeft(int) {}
  virtual void BeforeSitting(const Ref<Dragger>&) {}
  virtual void PlaySitSound(const Ref<Dragger>& character) = 0;
  // How a sitter with this tag sits.
  virtual std::string SitState(const std::string&) const { return "sit"; }
  virtual void CheckSeating() = 0;

 private:
  void HandleDragEnded(Ref<Dragger> dragger);
  float Overlap(int seat, const Ref<Collider>& collider) const;

  List<Ref<TriggerEmitter>> _seats;
};

}  // namespace pondero
