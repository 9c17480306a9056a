/*
 * Turns a swipe into a hit or a miss, depending on how many clouds are in place. The snap handlers
 * from Setup raise _snappedCloudCount, and Throw reads it when the swipe comes: below two it hands
 * over to MissWith, otherwise it plays the whole scoring flight itself and calls Complete. The
 * hammer from the base class stays a separate way to lose.
 */
#include "levels/075/hoop_stage.h"

namespace pondero {

// The ring is out of reach of a straight throw: put both clouds in place, and the ball bounces off
// them into the basket.
class Level75Stage2 : public Level75HoopStage {
  static constexpr auto MAN_BASKET_SUCCESS_2_ANIM_STATE = "ManBasketSuccess2";
  static constexpr auto MAN_BASKET_FAIL_2_ANIM_STATE = "ManBasketFail2";

  Ref<Snapper> _cloud1Snapper, _cloud2Snapper;
  Ref<Object> _basketball, _basketballInMansHandPoint, _basketEntrancePoint;
  Ref<Object> _basketballFallPoint, _basketballLastJumpPoint;
  Ref<Swiper> _basketballInMansHandSwiper;
  // The shot he dreams of, until he takes one.
  Ref<Object> _dream;
  Sound cloudPlaceSFX, ballBounceSFX;
  FIELDS(Level75HoopStage, _cloud1Snapper, _cloud2Snapper, _basketball, _basketballInMansHandPoint,
         _basketEntrancePoint, _basketballFallPoint, _basketballLastJumpPoint,
         _basketballInMansHandSwiper, _dream, cloudPlaceSFX, ballBounceSFX)

  int _snappedCloudCount = 0;

  int HammerMistakeNo() const override { return 1; }

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _man2AnimatorController->PlayAnimation(MAN_2_IDLE_ANIM_STATE);
    _basketball->Hide();
    PrepareHammer();
  }

  void Setup() override {
    ListenToHammer();
    On(_basketballInMansHandSwiper->swipeOptions[0].onSwiped, [this] { StartRoutine(Throw()); });
    for (const auto& cloud : {_cloud1Snapper, _cloud2Snapper})
      On(cloud->onSnapped, [this] {
        Play(cloudPlaceSFX);
        ++_snappedCloudCount;
      });
  }

  Routine Throw() {
    _basketballInMansHandSwiper->Hide();
    _dream->Hide();
    // Placed before it is shown, so the ball doesn't appear for a moment where it stood before.
    _basketball->SetPosition(_basketballInMansHandPoint->Position());
    _basketball->Show();
    // One cloud is no better than none: 1 < 2 still misses. MissWith also disables the inputs and
    // reports the mistake, so nothing is left to do here.
    if (_snappedCloudCount < 2) {
      MissWith(MAN_BASKET_FAIL_2_ANIM_STATE, _basketball);
      co_return;
    }
    DisableInputs();
    Play(ballThrowSFX);
    _manAnimatorController->PlayAnimation(MAN_BASKET_SUCCESS_2_ANIM_STATE);
    co_await Delay(0.3f);
    const auto cloud1 = _cloud1Snapper->GetObject(), cloud2 = _cloud2Snapper->GetObject();
    const auto bounce = [this](Ref<Object> cloud) {
      Play(ballBounceSFX);
      PunchScale(cloud, 0.2f, 0.25f, 10, 1);
    };
    // The second cloud is struck first, then the first. Five legs of 0.5 s make 2.5 s, and
    // awaiting them keeps Complete from being called before the ball's last jump ends.
    co_await Sequence()
        .Append(Jump(_basketball, cloud2->Position(), 1, 1, 0.5f))
        .Call([=] { bounce(cloud2); })
        .Append(Jump(_basketball, cloud1->Position(), 1, 1, 0.5f))
        .Call([=] { bounce(cloud1); })
        .Append(Jump(_basketball, _basketEntrancePoint->Position(), 1, 1, 0.5f))
        .Append(Move(_basketball, _basketballFallPoint->Position(), 0.5f).SetEase(Ease::InQuad))
        .Call([this] {
          Play(ballScoreSFX);
          Play(boyHappySFX);
          _basketball->Get<Sprite>()->order = 10;
        })
        .Append(Jump(_basketball, _basketballLastJumpPoint->Position(), 1, 1, 0.5f));
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level75Stage2);

}  // namespace pondero
