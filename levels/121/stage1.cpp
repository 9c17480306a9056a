/*
 * Runs a side-scroller in which the scene moves and the player only changes the fish's lane. Setup
 * starts the scrolling group leftwards and ties swipes and two trigger emitters to handlers; a
 * bite or a collision then plays out in a routine of its own. The bite routine counts food, locks
 * the lanes meanwhile and wins at the full count, while the obstacle routine halts the group and
 * reports the mistake. Both stop the scene by zeroing the same rigidbody's velocity.
 */
#include <array>

#include "engine/physics/rigidbody.h"
#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A fish in one of three lanes, swiped up and down, while food and obstacles scroll past from the
// right: five pieces eaten win; a bump, a live wire or the wall at the end of the run loses.
class Level121Stage1 : public Stage {
  static constexpr int TOTAL_FISH_FOOD_COUNT = 5;
  static constexpr const char* FISH_IDLE_ANIMATION_STATE = "FishIdle";
  static constexpr const char* FISH_HITS_ANIMATION_STATE = "FishHits";
  static constexpr const char* FISH_EATS_ANIMATION_STATE = "FishEats";
  static constexpr const char* FISH_DIES_ANIMATION_STATE = "FishDies";

  Sound electricitySFX, bonkSFX, chompSFX;
  Ref<Character> _fishAnimatorController;
  Ref<Swiper> _fishSwiper;
  Ref<TriggerEmitter> _fishFoodTriggerEmitter, _obstacleTriggerEmitter;
  Ref<Rigidbody> _scrollableGroupRigidbody2D;
  Ref<Sprite> _electrocutionEffectSpriteRenderer;
  Ref<WorldText> _fishFoodEatenStatusDisplayText;
  List<Ref<Snapper>> _group3FishFoodSnappers;
  List<Picture> _electrocutionSprites;
  List<Ref<Toucher>> refusers;  // the worms of the run, which a player may try to drag: they wag
  FIELDS(Stage, electricitySFX, bonkSFX, chompSFX, _fishAnimatorController, _fishSwiper,
         _fishFoodTriggerEmitter, _obstacleTriggerEmitter, _scrollableGroupRigidbody2D,
         _electrocutionEffectSpriteRenderer, _fishFoodEatenStatusDisplayText,
         _group3FishFoodSnappers, _electrocutionSprites, refusers)

  int _fishLaneIndex = 0;
  // Index 0 is the top lane at 1.2 and index 2 the bottom one at -1.2, so a swipe up lowers the
  // index.
  std::array<float, 3> _fishLaneVerticalPositions = {1.2f, 0, -1.2f};
  int _eatenFishFoodCount = 0;
  bool _canFishSwitchLane = true;

  void Prepare() override {
    _fishAnimatorController->PlayAnimation(FISH_IDLE_ANIMATION_STATE);
    SetFishLane();
    UpdateFishFoodEatenStatusDisplayText();
  }

  void Setup() override {
    // The swiper's options are taken by place: the first has to be the upward swipe, the second
    // the downward one.
    On(_fishSwiper->swipeOptions[0].onSwiped, [this] { OnFishSwipedUp(); });
    On(_fishSwiper->swipeOptions[1].onSwiped, [this] { OnFishSwipedDown(); });
    On(_fishFoodTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFishFoodTriggerEnter2D(other); });
    On(_obstacleTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnObstacleTriggerEnter2D(other); });
    for (const auto& snapper : _group3FishFoodSnappers) {
      On(snapper->onSnapped, [this, snapper](Ref<TriggerEmitter> target) {
        OnAnyGroup3FishFoodSnapped(snapper, target);
      });
      RefuseWhenDroppedInVain(*this, snapper->GetDragger());
    }
    for (const auto& toucher : refusers)
      On(toucher->onPress, [toucher] { Refuse(toucher->GetObject()); });
    _scrollableGroupRigidbody2D->velocity = {-1, 0};
    _electrocutionEffectSpriteRenderer->SetEnabled(false);
  }

  void SetFishLane() {
    const Vec3 at = _fishSwiper->LocalPosition();
    // Only the height changes, in one step. at throws if the index ever leaves 0 to 2.
    _fishSwiper->SetLocalPosition({at.x, _fishLaneVerticalPositions.at(_fishLaneIndex), at.z});
  }

  void UpdateFishFoodEatenStatusDisplayText() {
    _fishFoodEatenStatusDisplayText->text =
        fmt::format("{0}/{1}", _eatenFishFoodCount, TOTAL_FISH_FOOD_COUNT);
  }

  void OnFishSwipedUp() {
    if (!_canFishSwitchLane || _fishLaneIndex <= 0) return;
    --_fishLaneIndex;
    SetFishLane();
  }

  void OnFishSwipedDown() {
    // The cast keeps the comparison signed; with three lanes a swipe down from index 2 is ignored.
    if (!_canFishSwitchLane ||
        _fishLaneIndex >= static_cast<int>(_fishLaneVerticalPositions.size()) - 1)
      return;
    ++_fishLaneIndex;
    SetFishLane();
  }

  void OnFishFoodTriggerEnter2D(const Ref<Collider>& other) {
    if (other->HasTag("CustomTag1")) StartRoutine(FishFoodTriggerEnter2DCoroutine(other));
  }

  Routine FishFoodTriggerEnter2DCoroutine(Ref<Collider> food) {
    // Switched off as the bite starts, so that the piece, hidden but still there, counts once:
    // a fish that left its lane and came back would otherwise meet it again.
    food->SetEnabled(false);
    // No lane change during the half second of the bite; the fifth bite leaves the lock on.
    _canFishSwitchLane = false;
    _fishAnimatorController->PlayAnimation(FISH_EATS_ANIMATION_STATE);
    Play(chompSFX);
    co_await Delay(0.5f);
    ++_eatenFishFoodCount;
    UpdateFishFoodEatenStatusDisplayText();
    _fishAnimatorController->PlayAnimation(FISH_IDLE_ANIMATION_STATE);
    auto sprites = food->GetAllInChildren<Sprite>();
    // A collider with no sprite under it belongs to a piece whose pictures hang from its parent,
    // so those are hidden instead; such a piece must have a parent.
    if (sprites.empty()) sprites = food->GetObject()->Parent()->GetAllInChildren<Sprite>();
    for (const auto& sprite : sprites) sprite->SetEnabled(false);
    // The count goes up by one at a time, so it cannot step over the total.
    if (_eatenFishFoodCount == TOTAL_FISH_FOOD_COUNT) {
      _scrollableGroupRigidbody2D->velocity = {};
      Complete(1);
    } else {
      _canFishSwitchLane = true;
    }
  }

  void OnObstacleTriggerEnter2D(const Ref<Collider>& other) {
    StartRoutine(OnObstacleTriggerEnter2DCoroutine(other));
  }

  Routine OnObstacleTriggerEnter2DCoroutine(Ref<Collider> other) {
    // Once the fish has hit something the stage is decided: the shock's shake carries it in and
    // out of the jellyfish, and each touch would sound, shake and report again.
    if (!IsPlaying()) co_return;
    if (other->HasTag("CustomTag2") || other->HasTag("CustomTag3")) {
      DisableInputs();
      _scrollableGroupRigidbody2D->velocity = {};
      // Awaited, so the recoil to the left is over before the hit animation and the mistake; with
      // inputs off no swipe moves the fish meanwhile.
      co_await LocalMoveX(_fishSwiper, -0.2f, 0.1f).SetRelative();
      _fishAnimatorController->PlayAnimation(FISH_HITS_ANIMATION_STATE);
      Play(bonkSFX);
      Mistake(0, 1);
    } else if (other->HasTag("CustomTag4")) {
      DisableInputs();
      _scrollableGroupRigidbody2D->velocity = {};
      _fishAnimatorController->PlayAnimation(FISH_DIES_ANIMATION_STATE);
      StartRoutine(ElectrocutionAnimationCoroutine());
      Play(electricitySFX);
      // Not awaited: the mistake is reported at once while the shake and the flicker go on.
      Shake(_fishSwiper, 3, 0.1f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
      Mistake(0, 1);
    } else if (other->HasTag("CustomTag5")) {
      _scrollableGroupRigidbody2D->velocity = {};
      _fishAnimatorController->PlayAnimation(FISH_DIES_ANIMATION_STATE);
      Mistake(0, 1);
    }
  }

  Routine ElectrocutionAnimationCoroutine() {
    _electrocutionEffectSpriteRenderer->SetEnabled(true);
    // Must come before the loop, where an empty list would mean a remainder by zero.
    if (_electrocutionSprites.empty()) co_return;
    // Has no end of its own; three pictures would show as 0, 1, 2, 0 at a tenth of a second each.
    for (int frame = 0;; frame = (frame + 1) % _electrocutionSprites.size()) {
      _electrocutionEffectSpriteRenderer->image = _electrocutionSprites[frame];
      co_await Delay(0.1f);
    }
  }

  void OnAnyGroup3FishFoodSnapped(const Ref<Snapper>& snapper, const Ref<TriggerEmitter>& target) {
    // Both ends are switched off, so the placed piece stays put. The target may have no dragger,
    // hence the test.
    snapper->GetDragger()->Deactivate();
    target->Deactivate();
    if (const auto dragger = target->Get<Dragger>()) dragger->Deactivate();
  }
};

REGISTER_COMPONENT(Level121Stage1);

}  // namespace pondero
