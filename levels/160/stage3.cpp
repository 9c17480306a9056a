#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// Five dogs: two in plain sight, one under the box and two behind bushes. The cat is not one.
class Level160Stage3 : public HintedStage {
  static constexpr int kTargetDogCount = 5;

  // Something that hides a dog until it has been dragged aside.
  struct Cover {
    Ref<Dragger> dragger;
    Vec2 start;
    bool isSolved = false;
  };

  List<Ref<Toucher>> _dogTouchers;
  List<Ref<Object>> _dogTickObjs;
  Ref<Toucher> _catToucher;
  Ref<Character> _catAnimator;
  Ref<WorldText> _counterText;
  Ref<Dragger> _bigDogCoverDragger;
  List<Ref<Dragger>> _bushDraggers;
  float _coverRevealDistance = 0.5f, _bushSlideX = -3, _bushSlideDuration = 0.25f;
  Vec2 _hintDragStartOffset, _bigDogHintDirection{-1.5f, -1.5f}, _bushHintDirection{-2, 0};
  Sound dogPuppyBarkSFX, angryCatSFX, leavesRustleCrunchSFX;
  FIELDS(HintedStage, _dogTouchers, _dogTickObjs, _catToucher, _catAnimator, _counterText,
         _bigDogCoverDragger, _bushDraggers, _coverRevealDistance, _bushSlideX, _bushSlideDuration,
         _hintDragStartOffset, _bigDogHintDirection, _bushHintDirection, dogPuppyBarkSFX,
         angryCatSFX, leavesRustleCrunchSFX)

  int _selectedDogCount = 0;
  Cover _bigCover;
  List<Cover> _bushes;

  void Prepare() override {
    _bigCover = {_bigDogCoverDragger, _bigDogCoverDragger->Position()};
    for (const auto& bush : _bushDraggers) _bushes.push_back({bush, bush->Position()});
    _catAnimator->PlayAnimation("CatIdle");
    UpdateCounter();
  }

  void Setup() override {
    _counterText->Show();
    for (int i = 0; i < _dogTouchers.Count(); ++i)
      AddListenerOnce(*this, _dogTouchers[i]->onPress, [this, i] { OnDogTapped(i); });
    On(_catToucher->onPress, [this] { OnCatTapped(); });
    WhenMovedAside(_bigCover, [] {});
    for (Cover& bush : _bushes) WhenMovedAside(bush, [this, &bush] { SlideAway(bush.dragger); });
    RestartHint();
  }

  void WhenMovedAside(Cover& cover, std::function<void()> then) {
    // Not pulled far enough, it goes back: a wag says that it moves, only further.
    On(cover.dragger->onDragEnded, [this, &cover] {
      if (!cover.isSolved) Refuse(cover.dragger);
      RestartHint();
    });
    On(cover.dragger->onDrag, [this, &cover, then] {
      const float moved = Distance(cover.dragger->Position().XY(), cover.start);
      if (cover.isSolved || moved < _coverRevealDistance) return;
      cover.isSolved = true;
      then();
      RestartHint();
    });
  }

  void SlideAway(Ref<Dragger> bush) {
    Play(leavesRustleCrunchSFX);
    bush->Deactivate();
    MoveBy(bush, {_bushSlideX, 0}, _bushSlideDuration);
  }

  void ShowHint() override {
    // One hand, showing the drag that uncovers the next dog: two at once read as "hold both".
    if (!_bigCover.isSolved) return HintAt(_bigCover, _bigDogHintDirection);
    for (const Cover& bush : _bushes | std::views::reverse)
      if (!bush.isSolved) return HintAt(bush, _bushHintDirection);
  }

  void HintAt(const Cover& cover, Vec2 direction) {
    const Vec2 from = cover.dragger->Position().XY() + _hintDragStartOffset;
    HintDrag(from, from + direction);
  }

  void UpdateCounter() {
    _counterText->SetText(fmt::format("{0}/{1}", _selectedDogCount, kTargetDogCount));
  }

  void OnDogTapped(int index) {
    Play(dogPuppyBarkSFX);
    _dogTickObjs[index]->Show();
    ++_selectedDogCount;
    UpdateCounter();
    if (_selectedDogCount < kTargetDogCount) return;
    CancelHint();
    // The yard is full of dogs and their ticks, with the counter at its top, and the bushes end
    // wherever the player swiped them: the tick goes over the cat, which is not one of them.
    Complete(0.25f, _catAnimator->Position().XY() + Vec2(-0.15f, 0.65f));
  }

  void OnCatTapped() {
    CancelHint();
    Play(angryCatSFX);
    _catAnimator->PlayAnimation("CatAttacks");
    Mistake(1, 0.2f);
  }
};

REGISTER_COMPONENT(Level160Stage3);

}  // namespace pondero
