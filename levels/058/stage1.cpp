#include "levels/kit/over_flags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Brock is sweaty and smelly. Off with the shirt first; then from Hazel's bag a roll-on and a
// tissue: each side wiped before it is rolled. Anything at his armpits while the shirt is on
// only makes him cross.
class Level58Stage1 : public Stage {
  static constexpr auto BROCK_IDLE_ANIM_STATE = "BrockIdle";
  static constexpr auto BROCK_OPEN_ARMS_ANIM_STATE = "BrockOpenArms";
  static constexpr auto BROCK_TOPLESS_ANIM_STATE = "BrockTopless";
  static constexpr auto BROCK_ANGRY_ANIM_STATE = "BrockAngry";
  static constexpr auto BROCK_ANGRY_TOPLESS_ANIM_STATE = "BrockAngryTopless";
  static constexpr auto HAZEL_IDLE_ANIM_STATE = "HazelIdle";
  static constexpr auto HAZEL_SURPRISED_ANIM_STATE = "HazelSurprised";
  static constexpr auto HAZEL_HUGGING_ANIM_STATE = "HazelHugging";
  static constexpr auto HAZEL_BAGOPEN_ANIM_STATE = "HazelBagOpen";
  static constexpr auto HAZEL_IDLEBAGOPEN_ANIM_STATE = "HazelIdleBagOpen";

  Ref<Character> brockAnimatorController, hazelAnimatorController;
  Ref<Object> brock, hazel, sweatLeft, sweatRight, smellLeft, smellRight, brockShirt, rollon,
      tissue;
  Ref<Toucher> hazelBagToucher;
  Ref<Dragger> rollonDragger, tissueDragger, brockShirtDragger;
  Ref<TriggerEmitter> sweatLeftTriggerEmitter, sweatRightTriggerEmitter, smellLeftTriggerEmitter,
      smellRightTriggerEmitter, brockShirtTriggerEmitter;
  // What shows of each tool in the bag before it is taken out.
  OptionalRef<Object> rollonPeek, tissuePeek;
  // Hazel's wish: Brock fresh with his shirt off. It goes once it comes true.
  OptionalRef<Object> hazelThought;
  Sound womanHmmSFX, swishSFX, rubWipeSFX, smearStickySFX, saxLoveSFX;
  FIELDS(Stage, brockAnimatorController, hazelAnimatorController, brock, hazel, sweatLeft,
         sweatRight, smellLeft, smellRight, brockShirt, rollon, tissue, hazelBagToucher,
         rollonDragger, tissueDragger, brockShirtDragger, sweatLeftTriggerEmitter,
         sweatRightTriggerEmitter, smellLeftTriggerEmitter, smellRightTriggerEmitter,
         brockShirtTriggerEmitter, rollonPeek, tissuePeek, hazelThought, womanHmmSFX, swishSFX,
         rubWipeSFX, smearStickySFX, saxLoveSFX)

  int _hazelBagTouchCount = 0, _successfulActionsCount = 0;
  bool _isLeftSweatRemoved = false, _isRightSweatRemoved = false, _isLeftSmellRemoved = false,
       _isRightSmellRemoved = false, _isShirtRemoved = false;
  // Where the tissue lies: it wipes the side it is let go at, not one it passes on the way.
  bool _isTissueOverLeft = false, _isTissueOverRight = false, _isCross = false;
  Vec3 _brockShirtInitialPos;

 public:
  // For a scene that binds a mistake of its own to an event.
  void OnMistake(int mistakeNumber) { Mistake(mistakeNumber, 1); }

 private:
  void Prepare() override {
    brockAnimatorController->PlayAnimation(BROCK_IDLE_ANIM_STATE);
    hazelAnimatorController->PlayAnimation(HAZEL_IDLE_ANIM_STATE);
  }

  void Setup() override {
    _successfulActionsCount = 0;
    rollon->Hide();
    _brockShirtInitialPos = brockShirt->Position();
    for (const auto& mark : Marks()) mark->Deactivate();
    brockShirtTriggerEmitter->Activate();
    On(hazelBagToucher->onPress, [this] { StartRoutine(OpenTheBag()); });
    On(brockShirtDragger->onDragStarted, [this] { brockShirtTriggerEmitter->Show(); });
    On(brockShirtDragger->onDragEnded, [this] { ShirtDropped(); });
    // Once, not at each drag: a shirt put back may be dragged again.
    On(brockShirtTriggerEmitter->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag1") && !_isShirtRemoved && brockShirtDragger->IsDragging())
        ShirtOff();
    });
    On(smellLeftTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { Smell(other, true); });
    On(smellRightTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { Smell(other, false); });
    On(sweatLeftTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { SweatTouched(other); });
    On(sweatRightTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { SweatTouched(other); });
    TrackOver(*this, sweatLeftTriggerEmitter, ColliderOf(tissueDragger), _isTissueOverLeft);
    TrackOver(*this, sweatRightTriggerEmitter, ColliderOf(tissueDragger), _isTissueOverRight);
    On(tissueDragger->onDragEnded, [this] { TissueDropped(); });
  }

  std::array<Ref<TriggerEmitter>, 4> Marks() const {
    return {sweatLeftTriggerEmitter, sweatRightTriggerEmitter, smellLeftTriggerEmitter,
            smellRightTriggerEmitter};
  }

  Routine OpenTheBag() {
    const int count = ++_hazelBagTouchCount;
    hazelAnimatorController->PlayAnimation(_isShirtRemoved ? HAZEL_BAGOPEN_ANIM_STATE
                                                           : HAZEL_IDLEBAGOPEN_ANIM_STATE);
    if (count > 2) co_return;
    const Ref<Object> tool = count == 1 ? rollon : tissue;
    co_await Delay(0.2f);
    tool->Show();
    if (const auto& peek = count == 1 ? rollonPeek : tissuePeek) peek->Hide();
    Play(swishSFX);
    co_await Delay(0.2f);
    tool->Get<TweenAnimation>()->Restart();
    co_await Delay(1);
    if (count == 1) {
      for (const auto& mark : Marks()) mark->Activate();
      rollonDragger->Activate();
    } else {
      tissueDragger->Activate();
    }
  }

  // A drag that leaves the shirt on him puts it back, to be pulled again.
  void ShirtDropped() {
    brockShirtTriggerEmitter->Hide();
    if (!_isShirtRemoved) {
      Move(brockShirt, _brockShirtInitialPos, 0.3f);
      return;
    }
    brockShirtDragger->Deactivate();
    Move(brockShirt, Vec3{-1.9f, -1.9f, 0}, 0.5f);
  }

  void ShirtOff() {
    brockShirt->Get<Sprite>()->SetEnabled(true);
    brockShirtTriggerEmitter->Deactivate();
    _isShirtRemoved = true;
    Play(womanHmmSFX);
    brockAnimatorController->PlayAnimation(BROCK_OPEN_ARMS_ANIM_STATE);
    hazelAnimatorController->PlayAnimation(_hazelBagTouchCount == 0 ? HAZEL_SURPRISED_ANIM_STATE
                                                                    : HAZEL_BAGOPEN_ANIM_STATE);
  }

  // Something at his armpit while the shirt is on: the shirt goes back on, and he is cross. The
  // sweat reports at once, the smell once the shirt is back.
  void ShirtStillOn(bool reportAtOnce, float delay) {
    // A tool passing both spots of an armpit, or both armpits, makes him cross once.
    if (std::exchange(_isCross, true)) return;
    DisableInputs();
    Move(brockShirt, _brockShirtInitialPos, 0.5f).OnComplete([this, reportAtOnce, delay] {
      brockShirt->Get<Sprite>()->SetEnabled(false);
      brockAnimatorController->PlayAnimation(BROCK_ANGRY_ANIM_STATE);
      if (!reportAtOnce) Mistake(1, delay);
    });
    if (reportAtOnce) Mistake(1, delay);
  }

  // What the player brings to his armpits from the bag. The shirt lies over them, and the marks
  // come out under it as the bag opens: pulled off over them, it is no such tool.
  bool IsTool(const Ref<Collider>& other) const {
    return other->GetObject() == rollon || other->GetObject() == tissue;
  }

  void Smell(const Ref<Collider>& other, bool left) {
    if (!IsTool(other)) return;
    if (!_isShirtRemoved) return ShirtStillOn(false, 1);
    if (other->GetObject() != rollonDragger->GetObject()) return;
    // Set down at the spot, the roll-on can touch it again as it settles: a side counts once.
    if (left ? _isLeftSmellRemoved : _isRightSmellRemoved) return;
    if (!(left ? _isLeftSweatRemoved : _isRightSweatRemoved)) {
      if (std::exchange(_isCross, true)) return;
      DisableInputs();
      brockAnimatorController->PlayAnimation(BROCK_ANGRY_TOPLESS_ANIM_STATE);
      return Mistake(2, 1);
    }
    const bool otherDone = left ? _isRightSmellRemoved : _isLeftSmellRemoved;
    (left ? _isLeftSmellRemoved : _isRightSmellRemoved) = true;
    ++_successfulActionsCount;
    Play(smearStickySFX);
    rollonDragger->Deactivate();
    LocalMove(rollon, Vec3{left ? -1.2f : -0.45f, 0.1f, 0}, 0.25f).OnComplete([this, left] {
      LocalMoveX(rollon, left ? -1.3f : -0.545f, 0.25f).SetLoops(3, LoopType::Yoyo);
    });
    const Ref<Object> mark = left ? smellLeft : smellRight;
    const Ref<TriggerEmitter> emitter = left ? smellLeftTriggerEmitter : smellRightTriggerEmitter;
    ScaleTo(mark, 0, 1.2f).OnComplete([this, otherDone, emitter] {
      if (!otherDone) emitter->Deactivate();
      // Done with, it is put down on the floor between the crate and Hazel.
      Move(rollon, Vec3{0.1f, -2.75f, 0}, 0.5f).OnComplete([this, otherDone] {
        otherDone ? CheckCompletion() : rollonDragger->Activate();
      });
    });
  }

  void SweatTouched(const Ref<Collider>& other) {
    if (!_isShirtRemoved && IsTool(other)) ShirtStillOn(true, 1.5f);
  }

  void TissueDropped() {
    if (!_isShirtRemoved || !(_isTissueOverLeft || _isTissueOverRight)) return;
    // Over both, the nearer side is the one meant.
    const float x = tissue->Position().x;
    const bool left =
        _isTissueOverLeft && (!_isTissueOverRight || std::abs(x - sweatLeft->Position().x) <
                                                         std::abs(x - sweatRight->Position().x));
    if (left ? _isLeftSweatRemoved : _isRightSweatRemoved) return;
    tissueDragger->CancelResetPositionAnimation();
    Sweat(left);
  }

  void Sweat(bool left) {
    if (left ? _isLeftSweatRemoved : _isRightSweatRemoved) return;
    const bool otherDone = left ? _isRightSweatRemoved : _isLeftSweatRemoved;
    (left ? _isLeftSweatRemoved : _isRightSweatRemoved) = true;
    ++_successfulActionsCount;
    Play(rubWipeSFX);
    tissueDragger->Deactivate();
    tissue->SetPosition(Vec3{left ? -1.2f : -0.45f, 0, 0});
    LocalMoveX(tissue, left ? -1.3f : -0.54f, 0.25f).SetLoops(3, LoopType::Yoyo);
    const Ref<Object> mark = left ? sweatLeft : sweatRight;
    const Ref<TriggerEmitter> emitter = left ? sweatLeftTriggerEmitter : sweatRightTriggerEmitter;
    ScaleTo(mark, 0, 1.2f).OnComplete([this, otherDone, emitter] {
      if (otherDone) emitter->Deactivate();
      // Used up on the second armpit, it goes into the laundry basket.
      if (otherDone) {
        Move(tissue, Vec3{-2.12f, -1.9f, 0}, 0.5f).OnComplete([this] { tissue->Hide(); });
        return;
      }
      Move(tissue, Vec3{0.45f, -2.95f, 0}, 0.5f).OnComplete([this] { tissueDragger->Activate(); });
    });
  }

  void CheckCompletion() {
    if (_successfulActionsCount <= 3) return;
    DisableInputs();
    StartRoutine(Hug());
  }

  Routine Hug() {
    if (hazelThought) hazelThought->Hide();
    brockAnimatorController->PlayAnimation(BROCK_TOPLESS_ANIM_STATE);
    // The roll-on is done with: it goes back into her bag instead of standing on the floor.
    const Ref<Object> bag = hazelBagToucher->GetObject();
    Move(rollon, bag->Position(), 0.4f).OnComplete([this] { rollon->Hide(); });
    co_await Delay(0.5f);
    LocalMoveX(brock, brock->Position().x + 0.5f, 0.5f);
    LocalMoveX(hazel, hazel->Position().x - 0.6f, 0.5f);
    LocalMoveX(bag, bag->Position().x - 0.6f, 0.5f);
    co_await Delay(0.5f);
    hazelAnimatorController->PlayAnimation(HAZEL_HUGGING_ANIM_STATE);
    Play(saxLoveSFX);
    Complete(2);
  }
};

REGISTER_COMPONENT(Level58Stage1);

}  // namespace pondero
