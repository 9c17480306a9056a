/*
 * Runs the soup stage: chillies are dragged out of the bowl, a glass of water goes in, and a
 * dipped spoon is carried to the mouth. The bowl's exit and enter events keep _count in step by
 * swapping tags on the chillies, and IsMild joins that count with the water flag. A dip stores the
 * verdict in _isNonSpicy and Feed later plays out that stored verdict, so changing the soup after
 * the dip doesn't change what is on the spoon.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The soup is only mild with the chillies out and the water in.
class Level38Stage2 : public Stage {
  static constexpr auto kSpoon = "CustomTag1", kGlass = "CustomTag2", kChili = "CustomTag4";
  static constexpr auto kPickedOut = "CustomTag9";

  Color _red, _pink, _empty;
  Ref<Sprite> _soup, _soupInSpoon, _animatedSoup;
  Ref<TriggerEmitter> _bowl, _pippaTrigger;
  Ref<Toucher> _pippaToucher;
  List<Ref<Dragger>> _chili;
  Ref<Dragger> _spoonDragger, _glassDragger;
  Ref<Object> _animatedGlass, _animatedSpoon;
  Ref<Character> _pippa;
  Ref<TweenAnimation> _glassAnim, _spillAnim;
  Sound spoonSplashSFX, slurpyEatingSFX, trainHornSFX, waterSpillFillSFX, pippaHappySFX;
  Sound womanAngryComplainSFX;
  FIELDS(Stage, _red, _pink, _empty, _soup, _soupInSpoon, _animatedSoup, _bowl, _pippaTrigger,
         _pippaToucher, _chili, _spoonDragger, _glassDragger, _animatedGlass, _animatedSpoon,
         _pippa, _glassAnim, _spillAnim, spoonSplashSFX, slurpyEatingSFX, trainHornSFX,
         waterSpillFillSFX, pippaHappySFX, womanAngryComplainSFX)

  bool _isNonSpicy = false, _isDipped = false, _isWaterAdded = false;
  int _count = 0;
  Tween _refusal;

  void Prepare() override { _pippa->PlayAnimation("PippaIdle"); }

  void Refuse() {
    // A shake still under way swallows further refusals, so quick taps don't pile up sounds and
    // rotations on her.
    if (!IsPlaying() || _refusal.IsActive()) return;
    Play(womanAngryComplainSFX);
    _refusal = ShakeRotation(_pippa, 0.45f, 4, {.vibrato = 8});
  }

  void Setup() override {
    for (auto chili : _chili) {
      On(chili->onDragStarted, [chili] {
        chili->Child(0)->Hide();
        chili->Get<Sprite>()->order = 49;
      });
      // Let go in the soup, it floats there again as it did.
      On(chili->onDragEnded, [chili, order = chili->Get<Sprite>()->order] {
        // Still tagged kPickedOut means it was let go outside the bowl, and it keeps its dragged
        // look. `order` was read during Setup, before a drag could set it to 49, so it is the
        // resting order.
        if (!chili->HasTag(kChili)) return;
        chili->Child(0)->Show();
        chili->Get<Sprite>()->order = order;
      });
    }
    On(_bowl->onTriggerExit2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kChili)) return;
      // The swapped tag guards the count against repeats: a chilli is counted out once and must
      // come back in before it can be counted again.
      other->SetTag(kPickedOut);
      ++_count;
      if (IsMild()) _soup->color = _pink;
    });
    // A chilli brought back into the soup makes it hot again.
    On(_bowl->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kPickedOut)) return;
      other->SetTag(kChili);
      --_count;
      _soup->color = _red;
    });
    OnDraggedInto(_bowl, kGlass, [this] { AddWater(); });
    // She wants soup, not a drink nor a pat: she only shakes her head.
    OnDraggedInto(_pippaTrigger, kGlass, [this] { Refuse(); });
    On(_pippaToucher->onPress, [this] { Refuse(); });
    OnDraggedInto(_bowl, kSpoon, [this] {
      _isDipped = true;
      Play(spoonSplashSFX);
      _isNonSpicy = IsMild();
      _soupInSpoon->color = _isNonSpicy ? _empty : _red;
    });
    // An empty spoon gets the same shake of the head.
    OnDraggedInto(_pippaTrigger, kSpoon, [this] {
      if (!_isDipped) return Refuse();
      StartRoutine(Feed());
    });
  }

  // With three chillies, _count 3 without water is still hot, and so is water with _count 2.
  bool IsMild() const { return _count == _chili.Count() && _isWaterAdded; }

  void AddWater() {
    _isWaterAdded = true;
    Play(waterSpillFillSFX);
    ReplaceWith(_glassDragger, _animatedGlass);
    _glassAnim->Restart();
    _spillAnim->Restart();
    if (IsMild()) _soup->color = _pink;
  }

  Routine Feed() {
    _animatedSoup->color = _soupInSpoon->color;
    Play(slurpyEatingSFX);
    ReplaceWith(_spoonDragger, _animatedSpoon);
    co_await Delay(_pippa->PlayAnimationAndGetLength("PippaEats"));
    _animatedSpoon->Hide();
    Play(_isNonSpicy ? pippaHappySFX : trainHornSFX);
    _pippa->PlayAnimation(_isNonSpicy ? "PippaHappy" : "PippaCries");
    _isNonSpicy ? Complete(1) : Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level38Stage2);

}  // namespace pondero
