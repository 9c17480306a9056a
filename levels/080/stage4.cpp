/*
 * Judges a seating by pairs of chairs: two grumps on one pair cost a mistake, and a full set of
 * chairs without such a pair completes the stage. The base class keeps who sits where in
 * _chairTags and _seatedCharacters, set up by TrackSeats; the overrides here decide who may sit,
 * what is played, and how the seating is judged. CheckSeating runs the pair rule over that shared
 * state.
 */
#include "levels/080/seating_stage.h"

namespace pondero {

// Eight seats in four pairs. Two grumps on one pair quarrel; each grump needs a calm neighbour.
class Level80Stage4 : public Level80SeatingStage {
  static constexpr auto kCalm = "CustomTag1", kAngry = "CustomTag2";

 public:
  struct CharacterSoundData {
    Ref<Dragger> Character;
    Sound SitSFX;
    RECORD_FIELDS(Character, SitSFX)
  };

 private:
  List<Ref<TriggerEmitter>> _chairs;
  List<Ref<Dragger>> _characters;
  List<CharacterSoundData> _characterSounds;
  Ref<Object> _quarrel;
  FIELDS(Stage, _chairs, _characters, _characterSounds, _quarrel)

  void Prepare() override {}

  void Setup() override { TrackSeats(_chairs, _characters); }

  bool IsCharacter(std::string_view objTag) const override {
    return objTag == kCalm || objTag == kAngry;
  }

  bool MaySit(const Ref<Dragger>& character) const override {
    return IsCharacter(character->GetObject()->Tag());
  }

  // Set down on a seat, a character does not slide back to where it waited.
  void BeforeSitting(const Ref<Dragger>& character) override {
    character->CancelResetPositionAnimation(false);
  }

  void PlaySitSound(const Ref<Dragger>& character) override {
    // A character with no record, or with a record that has no sound, sits down silently.
    const auto found =
        std::ranges::find(_characterSounds, character, &CharacterSoundData::Character);
    if (found != _characterSounds.end() && found->SitSFX) Play(found->SitSFX);
  }

  std::string SitState(const std::string& tag) const override {
    return tag == kAngry ? "GrumpSits" : "CalmSits";
  }

  // Chairs pair up by index: 4 gives 5 and 5 gives 4. The list must be in pair order and even in
  // length, or the last chair's partner would lie past the end.
  static int Partner(int chair) { return chair % 2 == 1 ? chair - 1 : chair + 1; }

  bool HasAngryNeighbor(int index) const { return _chairTags[Partner(index)] == kAngry; }

  void CheckSeating() override { CheckRules(); }

  // The quarrel test comes before the test for full chairs, so a full seating with two grumps on
  // one pair is a mistake and does not also complete.
  void CheckRules() {
    for (int i = 0; i < int(_chairTags.size()); ++i) {
      if (_chairTags[i] == kAngry && HasAngryNeighbor(i)) {
        Quarrel(i);
        Mistake(1, 1);
        return;
      }
    }
    if (AllTaken()) Complete(0);
  }

  // Both chairs of the pair must be taken, as both sitters are read here. The quarrel object goes
  // one unit above their midpoint: sitters at (2, 0) and (4, 0) put it at (3, 1).
  void Quarrel(int chair) {
    _quarrel->SetPosition(
        (_seatedCharacters[chair]->Position() + _seatedCharacters[Partner(chair)]->Position()) / 2 +
        Vec3(0, 1, 0));
    _quarrel->Show();
    for (const int seat : {chair, Partner(chair)})
      _seatedCharacters[seat]->Get<Character>()->PlayAnimation("GrumpQuarrels");
  }
};

REGISTER_COMPONENT(Level80Stage4);

}  // namespace pondero
