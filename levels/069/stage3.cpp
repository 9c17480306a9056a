#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The man wants to surf down the cliff, and it is dry. The cloud, put over the cliff and tapped
// three times, fills the dry pond until it spills a wave onto the slope; then he rides it down to
// the dog.
class Level69Stage3 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManSurfIdle", MAN_SURF_ANIM_STATE = "ManSurfing",
                        MAN_HAPPY_ANIM_STATE = "ManSurfHappy", MAN_FALL_ANIM_STATE = "ManSurfFalls",
                        DOG_IDLE_ANIM_STATE = "DogIdle", DOG_JUMP_ANIM_STATE = "DogJump";

  Ref<Object> man, waterSpray, rainParrent, pondWater, thought;
  Ref<Character> manAnimatorController, dogAnimatorController;
  Ref<Dragger> pageDragger, manDragger, cloudDragger;
  Ref<Snapper> cloudSnapper;
  Ref<Toucher> cloudToucher;
  Ref<TriggerEmitter> cloudSnapPoint, hillStartTriggerEmitter;
  Sound stageStartSFX, manFallSFX, rainStartSFX, waterGushSFX, surfStartSFX, surfDogHappySFX,
      cloudRumbleSFX;
  FIELDS(Stage, man, waterSpray, rainParrent, pondWater, thought, manAnimatorController,
         dogAnimatorController, pageDragger, manDragger, cloudDragger, cloudSnapper, cloudToucher,
         cloudSnapPoint, hillStartTriggerEmitter, stageStartSFX, manFallSFX, rainStartSFX,
         waterGushSFX, surfStartSFX, surfDogHappySFX, cloudRumbleSFX)

  bool _isCloudSnapped = false, _isRaining = false, _isMistakeTriggered = false;
  int _cloudTouchCount = 0;

  void Prepare() override {
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    dogAnimatorController->PlayAnimation(DOG_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Play(stageStartSFX);
    _isCloudSnapped = _isRaining = _isMistakeTriggered = false;
    cloudToucher->SetScale(Vec3{0, 0, 0});
    On(pageDragger->onDrag, [this] { OnPageDragEnded(); });
    On(cloudSnapper->onSnapped, [this](Ref<TriggerEmitter> at) { OnCloudSnapped(at); });
    On(cloudToucher->onClick, [this] { OnCloudTouched(); });
    On(hillStartTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHillStartTriggered(other); });
    // Let go short of the cliff's edge, the man wags on his way back; so does the cloud let go
    // anywhere but over the pond.
    RefuseWhenDroppedInVain(*this, manDragger);
    RefuseWhenDroppedInVain(*this, cloudDragger);
  }

  void OnPageDragEnded() {
    if (pageDragger->Position().x <= -0.1f) pageDragger->SetPosition({-0.1f, -0.1f, -0.1f});
    if (pageDragger->Position().x >= 1.45f) pageDragger->Deactivate();
  }

  void OnCloudSnapped(const Ref<TriggerEmitter>& at) {
    if (_isCloudSnapped || at != cloudSnapPoint) return;
    _isCloudSnapped = true;
    StartRoutine(CloudPlaced());
  }

  Routine CloudPlaced() {
    cloudDragger->Deactivate();
    cloudDragger->SetEnabled(false);
    cloudDragger->GetObject()->Get<Collider>()->SetEnabled(false);
    cloudSnapPoint->Hide();
    // The cloud now hangs where his dream was drawn, over the pond: the dream goes.
    thought->Hide();
    co_await Delay(0.2f);
    cloudToucher->SetScale(Vec3{1, 1, 1});
  }

  void OnCloudTouched() {
    if (_isRaining) return;
    if (++_cloudTouchCount <= 2) {
      // Not yet rain: only a rumble and a swell, as the cloud gathers itself.
      Play(cloudRumbleSFX);
      PunchScale(cloudToucher, 0.12f, 0.4f);
      return;
    }
    _isRaining = true;
    Play(rainStartSFX);
    StartRoutine(Rain());
  }

  Routine Rain() {
    manDragger->Deactivate();
    cloudToucher->Hide();
    co_await Delay(0.3f);
    ScaleY(rainParrent, 1.8f, 1.5f);
    // The pond fills up to its old line first, so that the wave is seen to come from it.
    const Ref<Sprite> water = pondWater->Get<Sprite>();
    TweenValue(0, 1, 1.6f, [water](float share) { water->fill = share; });
    co_await Delay(2);
    Move(pageDragger, Vec3{-0.1f, -0.1f, -0.1f}, 0.5f);
    co_await Delay(0.6f);
    Play(waterGushSFX);
    ScaleTo(waterSpray, Vec3::All(1.1f), 1.5f);
    co_await Delay(2);
    dogAnimatorController->PlayAnimation(DOG_JUMP_ANIM_STATE);
    manDragger->Activate();
  }

  void OnHillStartTriggered(const Ref<Collider>& other) {
    if (_isMistakeTriggered || other != manDragger->GetObject()->Get<Collider>()) return;
    if (_isRaining) {
      hillStartTriggerEmitter->Deactivate();
      StartRoutine(Surf());
    } else {
      _isMistakeTriggered = true;
      StartRoutine(DryFall());
    }
  }

  Routine Surf() {
    DisableInputs();
    Play(surfStartSFX);
    Play(surfDogHappySFX);
    manDragger->Deactivate();
    manAnimatorController->PlayAnimation(MAN_SURF_ANIM_STATE);
    co_await Delay(0.3f);
    LocalMove(man, Vec3{-0.1f, 0.53f, 0}, 0.5f).SetEase(Ease::InOutSine);
    MoveX(pageDragger, -1.2f, 2).SetEase(Ease::InOutSine);
    co_await Delay(0.5f);
    LocalMove(man, Vec3{1, 0.8f, 0}, 0.5f).SetEase(Ease::InOutSine);
    co_await Delay(0.5f);
    LocalMove(man, Vec3{2.1f, 0, 0}, 0.5f);
    co_await Delay(0.5f);
    // He stays up on the wave's face, leaning down it, clear of the dog on the sand.
    LocalMove(man, Vec3{1.75f, -0.5f, 0}, 0.5f);
    Rotate(man, -18.0f, 0.5f);
    co_await Delay(0.5f);
    // The wave stays, pouring off the cliff behind him.
    OnComplete();
  }

  void OnComplete() {
    manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    Complete(2.0f);
  }

  Routine DryFall() {
    DisableInputs();
    manDragger->Deactivate();
    LocalMove(man, Vec3{1.45f, -2.4f, 0}, 0.05f);
    co_await Delay(0.05f);
    Play(manFallSFX);
    manAnimatorController->PlayAnimation(MAN_FALL_ANIM_STATE);
    Mistake(0, 1.5f);
  }
};

REGISTER_COMPONENT(Level69Stage3);

}  // namespace pondero
