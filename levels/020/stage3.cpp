/*
 * Lets the player collect glasses from scientists for a man and then press the ufo for one of two
 * endings. Each pair taken switches its owner's pose through SetGlasses and is counted when it
 * snaps into place; glasses that slide home are worn again. The press compares that count with the
 * number of places: Tan wins, Evaporate is a mistake.
 */
#include <array>

#include "levels/kit/gags.h"

namespace pondero {

// Through three pairs of dark glasses, a death ray is only a sunlamp.
class Level20Stage3 : public Stage {
  static constexpr auto kGlasses = "CustomTag1";
  static constexpr std::array kScientists = {"DrQuill", "DrQuill2", "DrQuill3"};

  Ref<Character> man;
  List<Ref<Character>> scientists;
  List<Ref<TriggerEmitter>> glassTriggers;
  Ref<TriggerEmitter> manTrigger;
  List<Ref<Snapper>> glassSnappers;
  List<Ref<Dragger>> glassDraggers;
  Ref<Toucher> ufoToucher, manToucher;
  Ref<Object> lightCorrect, lightMistake, ashes;
  Sound heyProtestMaleAngrySFX, laserEvaporateSFX, popSFX, laserSendShortChargeSFX;
  Sound huhMaleSurprisedSFX;
  FIELDS(Stage, man, scientists, glassTriggers, manTrigger, glassSnappers, glassDraggers,
         ufoToucher, manToucher, lightCorrect, lightMistake, ashes, heyProtestMaleAngrySFX,
         laserEvaporateSFX, popSFX, laserSendShortChargeSFX, huhMaleSurprisedSFX)

  std::array<bool, kScientists.size()> _scientistsHaveGlass{};
  int _snappedGlassCount = 0;

  void Prepare() override {
    man->PlayAnimation("Man5Idle");
    for (int i = 0; i < scientists.Count(); ++i) SetGlasses(i, true);
  }

  void Setup() override {
    // One index ties together a dragger, its snapper and its owner, so the three lists must be in
    // the same order.
    for (int i = 0; i < glassDraggers.Count(); ++i) {
      On(glassDraggers[i]->onDragStarted, [this, i] {
        Play(heyProtestMaleAngrySFX);
        SetGlasses(i, false);
      });
      On(glassDraggers[i]->onPositionReset, [this, i] { SetGlasses(i, true); });
      On(glassSnappers[i]->onSnapped, [this](Ref<TriggerEmitter> place) {
        Play(popSFX);
        ++_snappedGlassCount;
        place->Hide();
      });
    }
    OnEnter(manTrigger, kGlasses, [this](Ref<Collider> glasses) {
      if (IsPlaying()) Refuse(glasses->Get<Dragger>());
    });
    // Tapped, he only wonders when his tan is coming.
    StirWhenPressed(*this, manToucher, huhMaleSurprisedSFX,
                    [this] { return Shake(man, 0.3f, {0.04f, 0}, {.vibrato = 20}); });
    // Equality with the number of places is needed: with 2 of 3 pairs on, the press evaporates
    // him.
    On(ufoToucher->onPress,
       [this] { _snappedGlassCount == glassTriggers.Count() ? Tan() : Evaporate(); });
  }

  void Pose(int scientist, std::string_view mood) {
    // Builds the animation name from owner and mood: scientist 1 with "ShockedNoGlass" plays
    // "DrQuill2ShockedNoGlass".
    scientists[scientist]->PlayAnimation(fmt::format("{}{}", kScientists.at(scientist), mood));
  }

  void SetGlasses(int scientist, bool worn) {
    _scientistsHaveGlass.at(scientist) = worn;
    Pose(scientist, worn ? "Idle" : "IdleNoGlass");
  }

  void Refuse(const Ref<Dragger>& glasses) {
    man->PlayAnimation("Man5Angry");
    glasses->CancelDrag(true);
    Mistake(1, 1);
  }

  void Tan() {
    Play(laserSendShortChargeSFX);
    lightCorrect->Show();
    man->PlayAnimation("Man5Happy");
    for (int i = 0; i < scientists.Count(); ++i) Pose(i, "Happy");
    Complete(1);
  }

  void Evaporate() {
    Play(laserEvaporateSFX);
    lightMistake->Show();
    ReplaceWith(man, ashes);
    for (int i = 0; i < scientists.Count(); ++i)
      Pose(i, _scientistsHaveGlass.at(i) ? "Shocked" : "ShockedNoGlass");
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level20Stage3);

}  // namespace pondero
