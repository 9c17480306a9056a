#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A spider frightens Dr Quill, and chasing it off only sends it up the tree. Uncover the roach
// under the stone and give it to the spider's web: fed, the spider stays in its web.
class Level77Stage1 : public Stage {
  static constexpr auto kCover = "CustomTag1", kRoach = "CustomTag2", kScare = "CustomTag5";

  Ref<Character> _quill;
  Ref<Object> _spider, _treeJump, _headPos, _spiderParent, _roachOnWeb;
  Ref<Toucher> _spiderToucher, _roachToucher;
  Ref<TriggerEmitter> _spiderTrigger, _hiddenRoach, _web;
  Ref<Dragger> _roachDragger, _newspaper, _stone;
  Sound spiderJumpSFX, roachStickSFX, quillHappySFX;
  FIELDS(Stage, _quill, _spider, _treeJump, _headPos, _spiderParent, _roachOnWeb, _spiderToucher,
         _roachToucher, _spiderTrigger, _hiddenRoach, _web, _roachDragger, _newspaper, _stone,
         spiderJumpSFX, roachStickSFX, quillHappySFX)

  // Where the grass meets the trees: the highest that the stone can lie.
  static constexpr float kGroundBack = -1.8f;

  bool _isGrabbed = false;

  void Prepare() override { _quill->PlayAnimation("DrQuillIdle"); }

  void Setup() override {
    On(_spiderToucher->onClick, [this] { Frighten(); });
    OnEnter(_spiderTrigger, kScare, [this] { Frighten(); });
    On(_hiddenRoach->onTriggerExit2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kCover)) return;
      _isGrabbed = true;
      _roachDragger->Activate();
    });
    // Put back over it, the stone holds it fast again.
    On(_hiddenRoach->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kCover) || _roachDragger->IsDragging()) return;
      _isGrabbed = false;
      _roachDragger->Deactivate();
    });
    // Its head peeks out, but the stone holds it fast.
    On(_roachToucher->onPress, [this] {
      if (!_roachDragger->IsActive()) Refuse(_roachToucher->GetObject());
    });
    // Let go where nothing takes it, the bug or the paper wags on its way home.
    RefuseWhenDroppedInVain(*this, _roachDragger);
    RefuseWhenDroppedInVain(*this, _newspaper);
    // The stone stays where it is put down, but not in the air: let go above the grass, it drops.
    DropToGroundWhenLetGo(*this, _stone, kGroundBack);
    On(_web->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kRoach) && _isGrabbed && _roachDragger->IsDragging()) Feed(other);
    });
  }

  void Frighten() {
    Play(spiderJumpSFX);
    LocalJump(_spider, _treeJump->LocalPosition(), 2, 1, 1).OnComplete([this] { _spider->Hide(); });
    Mistake(1, 1);
  }

  void Feed(Ref<Collider> roach) {
    DisableInputs();
    Play(roachStickSFX);
    _quill->PlayAnimation("DrQuillScaredIdle");
    ReplaceWith(roach->GetObject(), _roachOnWeb);
    Play(spiderJumpSFX);
    LocalJump(_spider, _web->LocalPosition(), 2, 1, 1);
    WaitAndDo(2, [this] {
      Play(spiderJumpSFX);
      // It settles in its web beside the bug caught there, so that both are seen, and he laughs.
      LocalJump(_spider, _headPos->LocalPosition(), 2, 1, 1).OnComplete([this] {
        // Sitting in its web, it hangs on its thread from the bough no more; left on, the thread
        // would run off the card and carry the web down with it onto the card.
        _spider->Child(0)->Hide();
        _spider->SetParent(_spiderParent);
        _quill->PlayAnimation("DrQuillHappy");
      });
    });
    WaitAndDo(2.5f, [this] { Play(quillHappySFX); });
    Complete(3);
  }
};

REGISTER_COMPONENT(Level77Stage1);

}  // namespace pondero
