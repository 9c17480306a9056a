#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A fish bone is stuck in Zurur's throat. The bucket gives up a fish, a crab and an eel, one a tap;
// the eel's shock shows where the bone sits, and the crab's claw pulls it out.
class Level106Stage1 : public Stage {
  static constexpr auto kHammer = "CustomTag1", kAnnoys = "CustomTag2", kShocks = "CustomTag3",
                        kPulls = "CustomTag4";
  static constexpr float kSand = -2.8f, kHammerLies = 100, kHammerDropSeconds = 0.35f;

  Ref<Character> _zurur;
  Ref<Toucher> _bucket;
  Ref<TriggerEmitter> _zururTrigger, _boneTop;
  Ref<Object> _fish, _crab, _eel, _fishTarget, _crabTarget, _eelTarget, _crab2;
  Ref<Object> _animatedHammer, _eel2, _bone2, _bone3;
  // What shows of the catch over the bucket's rim, gone with the last of it.
  OptionalRef<Object> _bucketPeek;
  // A tap on him only brings another sigh.
  Ref<Toucher> _zururToucher;
  Sound bearSadSighSFX, hammerHitSFX, bowlingPinFallSFX, bearAngrySFX, boingSFX, electricZapSFX,
      eggCrackSFX, bearLaughSFX;
  FIELDS(Stage, _zurur, _bucket, _zururTrigger, _boneTop, _fish, _crab, _eel, _fishTarget,
         _crabTarget, _eelTarget, _crab2, _animatedHammer, _eel2, _bone2, _bone3, bearSadSighSFX,
         hammerHitSFX, bowlingPinFallSFX, bearAngrySFX, boingSFX, electricZapSFX, eggCrackSFX,
         bearLaughSFX, _bucketPeek, _zururToucher)

  int _count = 0;

  void Prepare() override {}

  void Setup() override {
    Play(bearSadSighSFX);
    On(_bucket->onClick, [this] { OnBucket(); });
    On(_zururTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnZurur(other); });
    On(_boneTop->onTriggerEnter2D, [this](Ref<Collider> other) { OnBoneTop(other); });
    // What comes out of the bucket, and the hammer, wag when let go where nothing takes them.
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>(Inactive::Include))
      RefuseWhenDroppedInVain(*this, dragger);
    StirWhenPressed(*this, _zururToucher, bearSadSighSFX,
                    [this] { return PunchScale(_zururToucher, 0.05f, 0.4f); });
  }

  // The bucket waits while a catch is in the air, and is empty after the eel.
  void OnBucket() {
    if (_count == 0) {
      _bucket->Deactivate();
      ScaleTo(_fish, 0.5f, 0.5f);
      LocalJump(_fish, _fishTarget->LocalPosition(), 2, 1, 1).OnComplete([this] {
        _bucket->Activate();
      });
    } else if (_count == 1) {
      _bucket->Deactivate();
      ScaleTo(_crab, 0.3f, 0.5f);
      LocalJump(_crab, _crabTarget->LocalPosition(), 2, 1, 1).OnComplete([this] {
        ReplaceWith(_crab, _crab2);
        _bucket->Activate();
      });
    } else if (_count == 2) {
      _bucket->Deactivate();
      ScaleTo(_eel, 0.3f, 0.5f);
      LocalJump(_eel, _eelTarget->LocalPosition(), 2, 1, 1);
      if (_bucketPeek) _bucketPeek->Hide();
    }
    // The one on top of the catch is the one that jumps out.
    if (_bucketPeek && _count < _bucketPeek->ChildCount()) _bucketPeek->Child(_count)->Hide();
    Play(boingSFX);
    ++_count;
  }

  void OnZurur(const Ref<Collider>& other) {
    if (!IsDragged(other->GetObject())) return;
    if (other->HasTag(kHammer)) {
      Play(hammerHitSFX);
      ReplaceWith(other->GetObject(), _animatedHammer);
      WaitAndDo(1, [this] {
        _zurur->PlayAnimation("ZururHit");
        Play(bowlingPinFallSFX);
        // Its blows struck, the hammer drops onto the sand by him, rather than hang in the air.
        MoveY(_animatedHammer, kSand, kHammerDropSeconds).SetEase(Ease::InQuad);
        Rotate(_animatedHammer, kHammerLies, kHammerDropSeconds);
      });
      Mistake(1, 2.0f);
    } else if (other->HasTag(kAnnoys)) {
      Play(bearAngrySFX);
      _zurur->PlayAnimation("ZururAngry");
      Mistake(1, 1.0f);
    } else if (other->HasTag(kShocks)) {
      if (const auto dragger = other->GetObject()->GetInParent<Dragger>()) dragger->Deactivate();
      Play(electricZapSFX);
      _zurur->PlayAnimation("ZururElectric");
      WaitAndDo(2, [this] {
        _zururTrigger->GetObject()->Get<Collider>()->SetEnabled(false);
        _eel2->Hide();
        _zurur->PlayAnimation("ZururXray");
        _boneTop->GetObject()->Show();
        _bone2->Show();
      });
    }
  }

  void OnBoneTop(const Ref<Collider>& other) {
    if (!other->HasTag(kPulls) || !IsDragged(other->GetObject())) return;
    Play(eggCrackSFX);
    ReplaceWith(other->GetObject(), _bone3);
    Complete(2.0f);
    WaitAndDo(1, [this] {
      _bone3->Hide();
      _boneTop->GetObject()->Hide();
      _zurur->PlayAnimation("ZururHappy");
      Play(bearLaughSFX);
    });
  }
};

REGISTER_COMPONENT(Level106Stage1);

}  // namespace pondero
