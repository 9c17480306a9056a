/*
 * Separates finding the robot from naming it. Both poles on the anvil allow the hammer to forge a
 * magnet, the magnet on the second man sets _robotRevealed, and from then on accusing him wins. An
 * accusation before that, or of anyone else, is a mistake, and so is the burning glass on any of
 * the three.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Guessing does not count. Forge a magnet from the two poles, and the robot gives itself away.
class Level15Stage4 : public Stage {
  static constexpr auto kBluePole = "CustomTag1", kRedPole = "CustomTag2", kHammer = "CustomTag3",
                        kMagnet = "CustomTag4", kBurningGlass = "CustomTag5";
  // Counted from zero, this is _man2, the one who reacts to the magnet.
  static constexpr int kRobot = 1;

  Ref<Character> _man1Anim, _man3Anim, _girlAnim, _robotAnim;
  Ref<TriggerEmitter> _anvil, _man1, _man2, _man3;
  List<Ref<Toucher>> _options;
  Ref<Object> _animatedHammer, _redPole, _bluePole, _magnet, _costume;
  List<Ref<Object>> _light, _ash;
  Sound popSFX, anvilHammerHitsSFX, laserBurnBeamSFX, robotFailureMalfunctionSFX;
  Sound huhMaleSurprisedSFX;
  FIELDS(Stage, _man1Anim, _man3Anim, _girlAnim, _robotAnim, _anvil, _man1, _man2, _man3, _options,
         _animatedHammer, _redPole, _bluePole, _magnet, _costume, _light, _ash, popSFX,
         anvilHammerHitsSFX, laserBurnBeamSFX, robotFailureMalfunctionSFX, huhMaleSurprisedSFX)

  bool _red = false, _blue = false, _robotRevealed = false;

  void Setup() override {
    OnEnter(_anvil, kBluePole, [this](auto pole) { Lay(pole, _bluePole, _blue); });
    OnEnter(_anvil, kRedPole, [this](auto pole) { Lay(pole, _redPole, _red); });
    // Nothing to forge yet: the hammer wags until both poles lie on the anvil.
    OnEnter(_anvil, kHammer, [this](auto hammer) {
      if (_red && _blue) return Forge(hammer);
      Refuse(hammer);
    });
    OnEnter(_man2, kMagnet, [this] { Reveal(); });
    // One index serves this list, _options, _light and _ash, so all four must keep the same order.
    const List<Ref<TriggerEmitter>> men{_man1, _man2, _man3};
    for (int i = 0; i < men.Count(); ++i) {
      OnEnter(men[i], kBurningGlass, [this, i, man = men[i]](auto glass) { Burn(man, i, glass); });
      On(_options[i]->onClick, [this, i] { Accuse(i); });
      // Tapped, each only looks as innocent as the next: a tap proves nothing.
      StirWhenPressed(
          *this, men[i]->Get<Toucher>(), huhMaleSurprisedSFX,
          [this, man = men[i]] { return Shake(man, 0.3f, {0.04f, 0}, {.vibrato = 20}); },
          [this] { return !_robotRevealed; });
    }
  }

  // The flag comes in by reference, so the same steps can set _red or _blue.
  void Lay(const Ref<Object>& pole, const Ref<Object>& onAnvil, bool& isLaid) {
    Play(popSFX);
    ReplaceWith(pole, onAnvil);
    isLaid = true;
  }

  void Forge(const Ref<Object>& hammer) {
    Play(anvilHammerHitsSFX);
    ReplaceWith(hammer, _animatedHammer);
    // The poles stay on the anvil for 1 s under the hammer, and the magnet takes their place
    // afterwards.
    WaitAndDo(1, [this] {
      _redPole->Hide();
      _bluePole->Hide();
      _magnet->Show();
    });
  }

  // The burnt man is the mistake already: no accusation may be made over his ashes.
  void Burn(const Ref<TriggerEmitter>& man, int index, const Ref<Object>& glass) {
    DisableInputs();
    Play(laserBurnBeamSFX);
    // His trigger goes off before the wait, so he cannot be burned twice while the beam is on him.
    man->Deactivate();
    ReplaceWith(glass, _light[index]);
    WaitAndDo(1, [this, man, index] {
      ReplaceWith(man, _ash[index]);
      Mistake(2, 1);
    });
  }

  void Reveal() {
    Play(robotFailureMalfunctionSFX);
    // Set before the animations, so an accusation counts at once. It also ends the innocent
    // reactions to taps.
    _robotRevealed = true;
    ReplaceWith(_man2, _costume);
    _robotAnim->Show();
    _robotAnim->PlayAnimation("RobotBeingPulled");
    _girlAnim->PlayAnimation("HazelShocked2");
    _man1Anim->PlayAnimation("BrockShocked");
    _man3Anim->PlayAnimation("Man2Shocked");
    WaitAndDo(0.5f, [this] { _robotAnim->PlayAnimation("RobotMagnet"); });
  }

  void Accuse(int index) {
    // Both halves are needed: option 1 turns red before the reveal and green after it, while
    // options 0 and 2 turn red either way.
    const bool proven = index == kRobot && _robotRevealed;
    _options[index]->Get<Sprite>()->color = proven ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    proven ? Complete() : Mistake(1);
  }
};

REGISTER_COMPONENT(Level15Stage4);

}  // namespace pondero
