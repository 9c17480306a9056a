/*
 * Cooks pasta through a chain of flags and timers. Trigger events on the pot record whether it is
 * at the sink or on the hob, buttons switch the tap and the stove, and Update reads those flags to
 * fill the pot, heat it and judge the result. Filling must come before the hob will take the pot
 * and the boil before the pasta, and the stove must be off once the pasta has had kCookSeconds and
 * before it reaches kBurnSeconds.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Pasta, by the book: water, heat, wait for the boil, and switch off before it burns.
class Level39Stage1 : public Stage {
  static constexpr auto kSink = "CustomTag1", kHob = "CustomTag2", kPasta = "CustomTag3";
  static constexpr float kFillSeconds = 0.25f, kBoilSeconds = 3, kCookSeconds = 3, kBurnSeconds = 6;

  Ref<Character> _girl;
  Ref<Toucher> _girlToucher;
  Ref<Toucher> _faucet, _stoveBtn;
  Ref<Dragger> _pastaDragger, _potDragger;
  Ref<TriggerEmitter> _pot;
  Ref<Object> _flowingWater, _waterInPot, _bubbles, _smoke, _smoke2, _pastaInPot, _hotStove;
  Ref<Object> _potPos, _potSinkPos;
  Sound stoveSwitchSFX, faucetSFX, soupBoilLoopSFX, pastaSplashSFX, steamReleaseSFX,
      overcookFireSFX, littleGirlMockLaughSFX;
  FIELDS(Stage, _girl, _girlToucher, _faucet, _stoveBtn, _pastaDragger, _potDragger, _pot,
         _flowingWater, _waterInPot, _bubbles, _smoke, _smoke2, _pastaInPot, _hotStove, _potPos,
         _potSinkPos, stoveSwitchSFX, faucetSFX, soupBoilLoopSFX, pastaSplashSFX, steamReleaseSFX,
         overcookFireSFX, littleGirlMockLaughSFX)

  SoundHandle _boilLoopSound;
  bool _isStoveOn = false, _isWaterFilled = false, _isPotUnderWater = false, _isPotOnStove = false;
  bool _isPastaAdded = false, _steamPlayed = false;
  float _waterTimer = 0, _boilTimer = 0, _pastaTimer = 0;

  void Prepare() override { _girl->PlayAnimation("TessaMcZibboIdle"); }

  void Setup() override {
    // Tapped, the cook only giggles: the cooking is the player's to do.
    StirWhenPressed(
        *this, _girlToucher, littleGirlMockLaughSFX,
        [this] { return ShakeRotation(_girl, 0.4f, 4, {.vibrato = 8}); },
        [this] { return IsPlaying(); });
    On(_faucet->onClick, [this] {
      _flowingWater->Show();
      Play(faucetSFX);
    });
    On(_potDragger->onDragStarted, [this] {
      // The tap runs on after filling until the full pot is lifted away.
      if (_isWaterFilled) _flowingWater->Hide();
    });
    On(_stoveBtn->onClick, [this] {
      _isStoveOn = !_isStoveOn;
      _hotStove->SetActive(_isStoveOn);
      Play(stoveSwitchSFX);
    });
    OnEnter(_pot, kSink, [this] {
      if (!_potDragger->IsDragging()) return;
      _isPotUnderWater = true;
      // A full pot is not stood here again: StandPot switches its dragger off, and Fill, which
      // switches it back on, has already run its course, so the pot would be stuck.
      if (!_isWaterFilled) StandPot(_potSinkPos);
    });
    OnEnter(_pot, kHob, [this] {
      _isPotOnStove = true;
      if (_isWaterFilled) return StandPot(_potPos);
      // Water first, by the book: the empty pot wags and goes home.
      if (_potDragger->IsDragging()) Refuse(_potDragger);
    });
    OnDraggedInto(_pot, kPasta, [this] { AddPasta(); });
    On(_pot->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kSink)) _isPotUnderWater = false;
      if (other->HasTag(kHob)) _isPotOnStove = false;
    });
  }

  void OnDeactivate() override { _boilLoopSound.Stop(); }

  void Update() override {
    const bool heating = IsPlaying() && _isWaterFilled && _isPotOnStove && _isStoveOn;
    // Done ahead of the IsPlaying return below, so the loop also falls silent when play ends.
    if (!heating) _boilLoopSound.Stop();
    if (heating && !_boilLoopSound.IsPlaying()) _boilLoopSound = Play(soupBoilLoopSFX);
    if (!IsPlaying()) return;

    if (_isPotUnderWater && !_isWaterFilled && _flowingWater->IsActiveSelf()) Fill();
    // One timer runs at a time, and switching the stove off pauses it without a reset: 2 seconds
    // of heating, a pause and 1 more second make the 3 of kBoilSeconds.
    if (heating) (_isPastaAdded ? _pastaTimer : _boilTimer) += Time::Delta();
    if (_boilTimer >= kBoilSeconds) _bubbles->Show();
    if (_pastaTimer >= kCookSeconds) Steam();
  }

  void StandPot(const Ref<Object>& place) {
    _potDragger->Deactivate();
    // A pot still gliding home would leave the spot it is set on.
    _potDragger->CancelResetPositionAnimation();
    _pot->SetLocalPosition(place->LocalPosition());
  }

  void Fill() {
    _waterTimer += Time::Delta();
    if (_waterTimer < kFillSeconds) return;
    _faucet->Deactivate();
    _waterInPot->Show();
    _isWaterFilled = true;
    _potDragger->Activate();
    Play(faucetSFX);
  }

  void AddPasta() {
    if (!IsPlaying()) return;
    if (_boilTimer < kBoilSeconds) {
      _pastaDragger->Deactivate();
      _girl->PlayAnimation("TessaMcZibboUpset");
      Mistake(_isWaterFilled ? 1 : 2, 1);
      return;
    }
    ReplaceWith(_pastaDragger, _pastaInPot);
    _isPastaAdded = true;
    Play(pastaSplashSFX);
  }

  void Steam() {
    // Update calls this frame after frame once the pasta is done, so the smoke and its sound need
    // the flag to come just once.
    if (!_steamPlayed) {
      _steamPlayed = true;
      _smoke->Show();
      Play(steamReleaseSFX);
    }
    // At 4 seconds of cooking, switching off wins. Switched off at 2, nothing is decided:
    // _pastaTimer stands still until the stove is on again.
    if (_pastaTimer >= kBurnSeconds) {
      ReplaceWith(_smoke, _smoke2);
      Play(overcookFireSFX);
      _girl->PlayAnimation("TessaMcZibboUpset");
      Mistake(3, 1);
    } else if (!_isStoveOn) {
      _girl->PlayAnimation("TessaMcZibboHappy");
      Complete(1);
    }
  }
};

REGISTER_COMPONENT(Level39Stage1);

}  // namespace pondero
