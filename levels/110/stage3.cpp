#include "levels/110/squeak.h"
#include "levels/110/trap_throw.h"

namespace pondero {

// The mice dance to music in their earphones. Pippa's phone, tapped up, with Bluetooth on and the
// volume right up, blasts each mouse it passes until it faints; a trap dropped on a mouse only
// comes back onto Pippa's head.
class Level110Stage3 : public Level110TrapThrowStage {
 public:
  struct MouseInfo {
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Character> Mouse1AnimatorController, Mouse2AnimatorController;
    bool IsMouseFainted = false;
    RECORD_FIELDS(TriggerEmitter, Mouse1AnimatorController, Mouse2AnimatorController)
  };

 private:
  static constexpr auto PIPPA_SHOCKED_IDLE_ANIM_STATE = "PippaIdleShocked";
  static constexpr auto PIPPA_HAPPY_ANIM_STATE = "PippaHappy";
  static constexpr auto MOUSE_EARPHONE_ANIM_STATE = "MouseEarPhone";
  static constexpr auto MOUSE_EARPHONE_BOUNCE_ANIM_STATE = "MouseEarPhoneBounce";
  static constexpr auto MOUSE_EARPHONE_FALL_ANIM_STATE = "MouseEarphoneFall";

  Sound mouseSqueakSFX, slideWhistleSFX, beepSFX, headphoneMusicLoopSFX, bonkSFX;
  Ref<Character> _pippaAnimatorController;
  Ref<Toucher> _phoneToucher, _lineToucher;
  Ref<Dragger> _phoneDragger;
  Ref<Snapper> _volumeBarSnapper, _mouseTrapSnapper;
  Ref<Object> _phoneBig, _line, _phoneMark, _phoneMarkOn;
  Ref<Object> _mouseTrapContainer, _thought;
  List<MouseInfo> _mouseInfos;
  // Tapped, a mouse only squeaks.
  List<Ref<Toucher>> _miceTouchers;
  FIELDS(Level110TrapThrowStage, mouseSqueakSFX, slideWhistleSFX, beepSFX, headphoneMusicLoopSFX,
         bonkSFX, _pippaAnimatorController, _phoneToucher, _lineToucher, _phoneDragger,
         _volumeBarSnapper, _mouseTrapSnapper, _phoneBig, _line, _phoneMark, _phoneMarkOn,
         _mouseTrapContainer, _thought, _mouseInfos, _miceTouchers)

  bool _isBluetoothTurnedOn = false, _isVolumeMaxed = false;
  std::optional<SoundHandle> _headphoneMusicLoopResult;

  void Prepare() override {
    _phoneBig->Hide();
    _pippaAnimatorController->PlayAnimation(PIPPA_SHOCKED_IDLE_ANIM_STATE);
    for (const auto& mouse : _mouseInfos) {
      mouse.Mouse1AnimatorController->PlayAnimation(MOUSE_EARPHONE_ANIM_STATE);
      mouse.Mouse2AnimatorController->Hide();
    }
  }

  void Setup() override {
    Play(mouseSqueakSFX);
    SqueakWhenPressed(*this, _miceTouchers, mouseSqueakSFX);
    _phoneDragger->Deactivate();
    On(_phoneToucher->onPress, [this] { StartRoutine(OnPhoneTouch()); });
    On(_lineToucher->onPress, [this] { OnLineTouch(); });
    On(_volumeBarSnapper->onSnapped, [this] { OnVolumeBarSnap(); });
    On(_mouseTrapSnapper->onSnapped, [this](Ref<TriggerEmitter> point) {
      for (const auto& mouse : _mouseInfos) {
        if (mouse.TriggerEmitter != point) continue;
        StartRoutine(ThrowTrapBack(_mouseTrapSnapper, mouse.Mouse1AnimatorController,
                                   mouse.Mouse2AnimatorController, _pippaAnimatorController,
                                   slideWhistleSFX, _mouseTrapContainer));
        return;
      }
    });
    for (int i = 0; i < _mouseInfos.Count(); ++i)
      On(_mouseInfos[i].TriggerEmitter->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { OnMusic(i, other); });
    RefuseWhenDroppedInVain(*this, _mouseTrapSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, _volumeBarSnapper->GetDragger());
  }

  void OnVolumeBarSnap() {
    _isVolumeMaxed = true;
    ShowPhoneScreen();
  }

  // The phone's own screen shows what the close-up was set to, once it is all on and loud.
  void ShowPhoneScreen() {
    if (!_isBluetoothTurnedOn || !_isVolumeMaxed) return;
    _phoneMark->Hide();
    _phoneMarkOn->Show();
  }

  Routine OnPhoneTouch() {
    _phoneToucher->Deactivate();
    _phoneDragger->Activate();
    Play(beepSFX);
    _phoneBig->Show();
    const Guid id = DisableInputs();
    _phoneBig->SetScale(0);
    co_await ScaleTo(_phoneBig, 1, 0.25f);
    EnableInputs(id);
  }

  void OnLineTouch() {
    _lineToucher->Deactivate();
    _line->Hide();
    _isBluetoothTurnedOn = true;
    ShowPhoneScreen();
  }

  // Only the phone, carried past with its sound on and loud, and each mouse once.
  void OnMusic(int index, const Ref<Collider>& other) {
    if (!_isBluetoothTurnedOn || !_isVolumeMaxed || !other->HasTag(Tags::CUSTOM_TAG_1) ||
        !_phoneDragger->IsDragging())
      return;
    _mouseInfos[index].IsMouseFainted = true;
    // The last mouse reached decides the stage: nothing else may report while they faint.
    if (std::ranges::all_of(_mouseInfos, &MouseInfo::IsMouseFainted)) DisableInputs();
    if (!_headphoneMusicLoopResult) _headphoneMusicLoopResult = Audio::Play(headphoneMusicLoopSFX);
    StartRoutine(Faint(index));
  }

  Routine Faint(int index) {
    const auto mouse = _mouseInfos[index];
    mouse.TriggerEmitter->Deactivate();
    Play(bonkSFX);
    mouse.Mouse1AnimatorController->PlayAnimation(MOUSE_EARPHONE_BOUNCE_ANIM_STATE);
    co_await Delay(2);
    co_await Delay(
        mouse.Mouse1AnimatorController->PlayAnimationAndGetLength(MOUSE_EARPHONE_FALL_ANIM_STATE));
    _mouseInfos[index].IsMouseFainted = true;
    // Of several mice fainting together, the first to land reports.
    if (!IsPlaying() || !std::ranges::all_of(_mouseInfos, &MouseInfo::IsMouseFainted)) co_return;
    if (_headphoneMusicLoopResult) {
      _headphoneMusicLoopResult->Stop();
      _headphoneMusicLoopResult.reset();
    }
    _pippaAnimatorController->PlayAnimation(PIPPA_HAPPY_ANIM_STATE);
    // Done with the settings: the close-up folds back into the phone.
    ScaleTo(_phoneBig, 0, 0.25f).OnComplete([this] { _phoneBig->Hide(); });
    // What she feared for her phone has come true: the thought goes.
    _thought->Hide();
    Complete(1.5f);
  }
};

REGISTER_COMPONENT(Level110Stage3);

}  // namespace pondero
