#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Too dark for a photo of the owl: the moon will not come closer, and a burning tree is too much
// light. The phone in his pocket has a light of its own.
class Level94Stage3 : public Stage {
  static constexpr auto MAN_IDLE = "ManIdle", MAN_FALLS = "ManFalls", MAN_HAPPY = "ManHappy";
  static constexpr float kFallSeconds = 0.7f, kPhoneOutSeconds = 1;

  Ref<Character> _man;
  Ref<Toucher> _moon, _phoneInPocket;
  Ref<Object> _manHead, _moonLastPos, _treeFire;
  // The flash the phone gives as the photo is taken.
  Ref<Object> _phoneFlash;
  Ref<Dragger> _phone;
  Ref<TriggerEmitter> _tree, _owl;
  Ref<Toucher> _owlToucher;
  Sound treeIgniteSFX, phoneSlideSFX, owlHootSFX, manHappySFX;
  FIELDS(Stage, _man, _moon, _phoneInPocket, _manHead, _moonLastPos, _treeFire, _phone, _tree, _owl,
         _owlToucher, _phoneFlash, treeIgniteSFX, phoneSlideSFX, owlHootSFX, manHappySFX)

  void Prepare() override {
    _man->PlayAnimation(MAN_IDLE);
    _phoneFlash->Hide();
  }

  void Setup() override {
    On(_moon->onPress, [this] { DropMoon(); });
    On(_tree->onTriggerEnter2D, [this](Ref<Collider> other) { OnTree(other); });
    On(_phoneInPocket->onPress, [this] { TakePhoneOut(); });
    On(_owl->onTriggerEnter2D, [this](Ref<Collider> other) { OnOwl(other); });
    // Tilted to take a picture as it is taken; let go on its way back into his hand, it stands
    // there again as it did before it was taken.
    TurnWhileHeld(_phone, Vec3{0, 0, 25}, 0.3f);
    // The owl only blinks at a finger; it wants a picture taken.
    On(_owlToucher->onPress, [this] { Refuse(_owlToucher->GetObject()); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>(Inactive::Include))
      RefuseWhenDroppedInVain(*this, dragger);
  }

  // The moon comes down on his head and bounces off. Once tapped the stage is lost, so nothing
  // else may answer while it falls.
  void DropMoon() {
    DisableInputs();
    _moon->Deactivate();
    _moon->SetParent(GetObject());
    LocalJump(_moon, _manHead->Position(), 0, 1, kFallSeconds)
        .SetEase(Ease::InSine)
        .OnComplete([this] {
          LocalJump(_moon, _moonLastPos->Position(), 2, 1, kFallSeconds).SetEase(Ease::Linear);
          _man->PlayAnimation(MAN_FALLS);
          Mistake(0, 1);
        });
  }

  void OnTree(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
    DisableInputs();
    KeepWhereItIs(other);
    Play(treeIgniteSFX);
    _treeFire->Show();
    Mistake(0, 1);
  }

  // The phone hops out of the pocket into his hand, where the one that can be dragged waits.
  void TakePhoneOut() {
    Play(phoneSlideSFX);
    _phoneInPocket->Deactivate();
    _phoneInPocket->SetParent(GetObject());
    LocalJump(_phoneInPocket, _phone->Position(), 1, 1, kPhoneOutSeconds);
    LocalRotate(_phoneInPocket, _phone->Angles(), kPhoneOutSeconds);
    ScaleTo(_phoneInPocket, _phone->Scale(), kPhoneOutSeconds).OnComplete([this] {
      ReplaceWith(_phoneInPocket->GetObject(), _phone->GetObject());
    });
  }

  // What was brought stays there rather than sliding home while the answer plays.
  static void KeepWhereItIs(const Ref<Collider>& other) {
    const auto dragger = other->GetObject()->GetInParent<Dragger>();
    if (!dragger) return;
    dragger->Deactivate();
    dragger->CancelResetPositionAnimation();
  }

  void OnOwl(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_2)) return;
    DisableInputs();
    KeepWhereItIs(other);
    Play(owlHootSFX);
    Play(manHappySFX);
    _man->PlayAnimation(MAN_HAPPY);
    // The photo is taken: held up by the owl, its lamp on it, the phone flashes.
    GrowIn(_phoneFlash, 0.2f);
    const auto at = _owl->Position();
    Complete(1, Vec2(at.x, at.y));
  }
};

REGISTER_COMPONENT(Level94Stage3);

}  // namespace pondero
