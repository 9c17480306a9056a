/*
 * Supplies the tags, sounds, animations and rule for a round seating puzzle, while the base class
 * does the placing. After a character sits down, a woman-dog pair fails the stage at once, even
 * with seats still free; otherwise the verdict waits until the table is full.
 */
#include "levels/080/seating_stage.h"

namespace pondero {

// Four seats round a table, so the first and the last are neighbours too. The woman sits beside
// the man and not beside the dog, or they fight.
class Level80Stage2 : public Level80SeatingStage {
  static constexpr auto kWoman = "CustomTag1", kMan = "CustomTag2", kDog = "CustomTag3";

  Ref<TriggerEmitter> seat1, seat2, seat3, seat4;
  List<Ref<Dragger>> _characters;
  Ref<Character> _woman, _dog;
  Ref<Object> fightSmoke;
  Sound womanSitSFX, manSitSFX, fightSFX;
  FIELDS(Stage, seat1, seat2, seat3, seat4, _characters, _woman, _dog, fightSmoke, womanSitSFX,
         manSitSFX, fightSFX)

  void Prepare() override {}

  // The list order gives the seat indices 0 to 3, so it must follow the table round for the
  // neighbour tests to hold.
  void Setup() override { TrackSeats({seat1, seat2, seat3, seat4}, _characters); }

  bool IsCharacter(std::string_view tag) const override {
    return tag == "CustomTag1" || tag == "CustomTag2" || tag == "CustomTag3" || tag == "CustomTag4";
  }

  void OnSeatLeft(int) override { fightSmoke->Hide(); }

  std::string SitState(const std::string& tag) const override {
    if (tag == kWoman) return "WomanOnCushion";
    if (tag == kMan) return "ManOnCushion";
    return tag == kDog ? "DogOnCushion" : "KidOnCushion";
  }

  void PlaySitSound(const Ref<Dragger>& character) override {
    if (character->HasTag(kWoman)) Play(womanSitSFX);
    if (character->HasTag(kMan)) Play(manSitSFX);
  }

  static bool AreAdjacent(int a, int b) {
    // Seats 0 and 3 differ by 3 but meet where the ring closes, hence the second test; 1 and 3
    // differ by 2 and are not neighbours.
    return std::abs(a - b) == 1 || (std::min(a, b) == 0 && std::max(a, b) == 3);
  }

  void CheckSeating() override { CheckArrangement(); }

  // Round the table, the woman and the dog side by side.
  bool HasConflict() const {
    for (int i = 0; i < 4; ++i) {
      // For i = 3 the neighbour is (3 + 1) % 4 = 0. A free seat's empty tag matches neither name,
      // so a half-filled table can be tested.
      const std::string &a = _chairTags[i], &b = _chairTags[(i + 1) % 4];
      if ((a == kWoman && b == kDog) || (a == kDog && b == kWoman)) return true;
    }
    return false;
  }

  void CheckArrangement() {
    if (HasConflict()) {
      Play(fightSFX);
      fightSmoke->Show();
      _woman->PlayAnimation("WomanFight");
      _dog->PlayAnimation("Dog2Angry");
      Mistake(1, 1);
      return;
    }
    if (!AllTaken()) return;
    if (IsValidArrangement(_chairTags)) {
      fightSmoke->Hide();
      Complete(0);
    } else {
      _woman->PlayAnimation("WomanSulks");
      Mistake(1, 1);
    }
  }

  static bool IsValidArrangement(const std::vector<std::string>& order) {
    int woman = -1, man = -1, dog = -1;
    for (int i = 0; i < int(order.size()); ++i) {
      if (order[i] == kWoman) woman = i;
      if (order[i] == kMan) man = i;
      if (order[i] == kDog) dog = i;
    }
    // An index still at -1 means that nobody with that tag sits, and it must be refused before
    // AreAdjacent, which would take -1 and 0 for neighbours. Woman 0, man 3 and dog 2 pass.
    if (woman < 0 || man < 0 || dog < 0) return false;
    return AreAdjacent(woman, man) && !AreAdjacent(woman, dog);
  }
};

REGISTER_COMPONENT(Level80Stage2);

}  // namespace pondero
