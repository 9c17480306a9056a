#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The girl wants five books in her arms: three are in the bag, two in the shut closet. With five
// she struggles, and a man walks over to hold them up for her; a banana peel on his way floors
// everyone, so it must be dragged aside first.
class Level123Stage2 : public Stage {
  static constexpr int kBagBooks = 3;
  static constexpr int kClosetBooks = 2;
  static constexpr int kPileBooks = 5;
  static constexpr float kSitDrop = 0.75f;
  static constexpr Vec3 kShareShift{0.3f, 0.01f, 0};
  // In front of the closet's feet: the highest that the peel can lie on the floor all across.
  static constexpr float kGroundBack = -2.3f;

  Sound doorSFX, swishSFX, popSFX, struggleSFX, surpriseSFX, fallSFX, saxSFX;
  Ref<Character> _man1, _man2, _man3, _girl;
  List<Ref<Object>> _booksInBag, _booksInCloset, _booksInHand;
  Ref<Toucher> _bag, _closetClosed, _closetOpen;
  Ref<Dragger> _bananaDragger;
  Ref<TriggerEmitter> _banana, _girlTrigger;
  List<Ref<Object>> _bagTarget, _closetTarget;
  Ref<Object> _walkTarget;
  List<Ref<Sprite>> _booksSprite;
  List<Ref<Dragger>> bookDraggers;
  Ref<Object> helperWish, _bagSetDown;
  FIELDS(Stage, doorSFX, swishSFX, popSFX, struggleSFX, surpriseSFX, fallSFX, saxSFX, _man1, _man2,
         _man3, _girl, _booksInBag, _booksInCloset, _booksInHand, _bag, _closetClosed, _closetOpen,
         _bananaDragger, _banana, _girlTrigger, _bagTarget, _closetTarget, _walkTarget,
         _booksSprite, bookDraggers, helperWish, _bagSetDown)

  int _bagIndex = 0, _closetIndex = 0, _inHandIndex = 0;
  Tween _boyTween;
  bool _slipped = false;

  void Setup() override {
    On(_bag->onClick, [this] {
      ThrowOut(_booksInBag, _bagTarget, _bagIndex);
      if (_bagIndex >= kBagBooks) _bag->Deactivate();
    });
    On(_closetClosed->onClick, [this] {
      ReplaceWith(_closetClosed->GetObject(), _closetOpen->GetObject());
      Play(doorSFX);
    });
    On(_closetOpen->onClick, [this] {
      ThrowOut(_booksInCloset, _closetTarget, _closetIndex);
      if (_closetIndex >= kClosetBooks) _closetOpen->Deactivate();
    });
    On(_banana->onTriggerEnter2D, [this](Ref<Collider> other) { OnBanana(other); });
    On(_girlTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OnGirl(other); });
    for (const auto& dragger : bookDraggers) RefuseWhenDroppedInVain(*this, dragger);
    // The peel stays where it is put down, on the floor.
    DropToGroundWhenLetGo(*this, _bananaDragger, kGroundBack);
  }

  void ThrowOut(const List<Ref<Object>>& books, const List<Ref<Object>>& targets, int& index) {
    if (index < static_cast<int>(books.size()) && index < static_cast<int>(targets.size())) {
      // It keeps its size in flight, so that the book that lands is the one that was thrown.
      LocalJump(books[index], targets[index]->LocalPosition(), 1, 1, 1);
    }
    ++index;
    Play(swishSFX);
  }

  void OnGirl(const Ref<Collider>& other) {
    const auto book = other->GetObject();
    if (!other->HasTag(Tags::CUSTOM_TAG_1) || !IsDragged(book)) return;
    if (_inHandIndex >= kPileBooks || _inHandIndex >= static_cast<int>(_booksSprite.size()) ||
        _inHandIndex >= static_cast<int>(_booksInHand.size()))
      return;
    if (const auto sprite = book->Get<Sprite>()) _booksSprite[_inHandIndex]->image = sprite->image;
    ReplaceWith(book, _booksInHand[_inHandIndex]);
    ++_inHandIndex;
    Play(popSFX);
    if (_inHandIndex < kPileBooks) return;
    _girl->PlayAnimation("GirlStage2FullBook");
    _man1->PlayAnimation("Man01Stage2LookBack");
    _man2->PlayAnimation("Man02StageShocked01");
    Play(struggleSFX);
    DelayedCall(1, [this] { Walk(); });
  }

  void Walk() {
    _man1->SetLocalAngles(Vec3{});
    _man1->PlayAnimation("Man01Stage2Walk");
    Play(surpriseSFX);
    _boyTween =
        LocalMoveX(_man1, _walkTarget->LocalPosition().x, 1).OnComplete([this] { Arrive(); });
  }

  // A peel let go under his feet touched them only while it was held, which does not count: he
  // steps on it all the same as he walks.
  void Update() override {
    if (!_boyTween.IsActive() || _bananaDragger->IsDragging()) return;
    const auto peel = _banana->Get<Collider>();
    if (!peel || !peel->IsActiveAndEnabled()) return;
    for (const auto& feet : _man1->GetObject()->GetAllInChildren<Collider>())
      if (feet->HasTag(Tags::CUSTOM_TAG_3) && feet->Bounds().Overlaps(peel->Bounds()))
        return OnBanana(feet);
  }

  void Arrive() {
    ReplaceWith(_man1->GetObject(), _man3->GetObject());
    _girl->PlayAnimation("GirlStage2Happy");
    _man3->PlayAnimation("Man01Stage2HoldBook");
    Play(saxSFX);
    // Emptied, the bag is laid down on the floor by her feet, clear of the cabinet and of the two
    // of them, so that it is plain that it gave all it held.
    const Ref<Object> bag = _bag->GetObject();
    Move(bag, _bagSetDown, 0.3f);
    Rotate(bag, _bagSetDown->Angles(), 0.3f);
    ScaleTo(bag, _bagSetDown, 0.3f);
    // He takes the weight: the pile rests on his arms, held out in front of him, her hands still
    // on its side.
    for (const auto& book : _booksInHand) MoveBy(book, kShareShift, 0.3f);
    Complete(1);
  }

  void OnBanana(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_3) || _bananaDragger->IsDragging() || _slipped) return;
    _slipped = true;
    _boyTween.Kill();
    helperWish->Hide();  // down on the floor, he is no longer thinking of carrying anything
    _man2->PlayAnimation("Man02StageShocked02");
    _girl->PlayAnimation("GirlStage2Fall");
    // What she holds comes down with her as she sits.
    for (const auto& book : _booksInHand) MoveBy(book, Vec3{0, -kSitDrop, 0}, 0.3f);
    _man1->PlayAnimation("Man01Stage2Fall");
    Play(fallSFX);
    Mistake(1, 2);
  }
};

REGISTER_COMPONENT(Level123Stage2);

}  // namespace pondero
