#include "game/level/tools/rotator.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Shot straight, the bullet hits the thief. Leaned back past 26 degrees, the officer hits the brick
// that holds the bowling ball, which rolls off its shelf onto the thief's head.
class Level116Stage1 : public Stage {
  static constexpr auto POLICE_SHOOT = "PoliceShoot", POLICE_DONE = "PoliceDone",
                        THIEF_FALL = "ThiefFall";
  static constexpr float kTurnedPast = 26, kTurnedTo = 27, kOntoStreet = 0.35f,
                         kOntoStreetSeconds = 0.3f;

  Sound oldManSFX, ricochetSFX, slideDownSFX, bonkSFX;
  Ref<Character> policeAnimator, thiefAnimator;
  Ref<Rotator> policeRotator;
  Ref<TriggerEmitter> policeTE;
  Ref<Object> brick, brickGoneRef1, brickGoneRef2, bullet, bulletTargetRef, bulletTargetThiefRef,
      bowlingBall, bowlingBallFallRef1, bowlingBallFallRef2, bowlingBallFallRef3,
      bowlingBallFallRef4;
  Ref<Dragger> bulletDragger;
  float fall1Duration = 0.6f, bounceDuration = 0.4f, fall2Duration = 0.5f;
  float totalRotation = 720;
  float brickJumpDuration = 0.4f, brickFallDuration = 0.5f;
  float brickTotalRotationZ = 360;
  // The thief, the brick and the ball only wag at a finger.
  List<Ref<Toucher>> refusers;
  FIELDS(Stage, oldManSFX, ricochetSFX, slideDownSFX, bonkSFX, policeAnimator, thiefAnimator,
         policeRotator, policeTE, brick, brickGoneRef1, brickGoneRef2, bullet, bulletTargetRef,
         bulletTargetThiefRef, bowlingBall, bowlingBallFallRef1, bowlingBallFallRef2,
         bowlingBallFallRef3, bowlingBallFallRef4, bulletDragger, fall1Duration, bounceDuration,
         fall2Duration, totalRotation, brickJumpDuration, brickFallDuration, brickTotalRotationZ,
         refusers)

  bool rotated = false;
  // How far he steps back from the thief at his feet.
  static constexpr float kStepBack = 0.5f;

  void Setup() override {
    Play(oldManSFX);
    On(policeTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      Shoot();
      policeAnimator->PlayAnimation(POLICE_SHOOT);
    });
    On(policeRotator->onRotate, [this](float angle) { PoliceAngleCheck(angle); });
    RefuseWhenDroppedInVain(*this, bulletDragger);
    for (const auto& toucher : refusers)
      On(toucher->onPress, [toucher] { Refuse(toucher->GetObject()); });
  }

  void PoliceAngleCheck(float) {
    if (policeRotator->LocalAngle() <= kTurnedPast) return;
    policeRotator->Deactivate();
    Rotate(policeRotator, Vec3{0, 0, kTurnedTo}, 0.1f);
    rotated = true;
    // He leans as far as he needs: the sign of it is done with.
    for (const auto* sign : {"leanArrow", "leanGhost"})
      if (const auto found = GetObject()->Find(sign)) found->Hide();
  }

  void Shoot() {
    // The bullet he wished for is in his gun, and his eyes are on what he shoots at.
    if (const auto wish = GetObject()->Find("wish")) wish->Hide();
    if (const auto gaze = GetObject()->Find("gaze")) gaze->Hide();
    bulletDragger->Deactivate();
    bulletDragger->Hide();
    Play(ricochetSFX);
    if (rotated)
      ShootBrick();
    else
      ShootThief();
  }

  void ShootThief() {
    DisableInputs();
    bullet->Show();
    Move(bullet, bulletTargetThiefRef, 0.4f).OnComplete([this] {
      bullet->Hide();
      thiefAnimator->PlayAnimation(THIEF_FALL);
      Mistake(1, 0.5f);
    });
  }

  void ShootBrick() {
    bullet->Show();
    bullet->SetAngles(bulletTargetRef->Angles());
    Move(bullet, bulletTargetRef, 0.4f).OnComplete([this] {
      bullet->Hide();
      CreateBrickSequence();
      BowlingBallCrawl();
    });
  }

  void CreateBrickSequence() {
    Rotate(brick, Vec3{0, 0, brickTotalRotationZ}, brickJumpDuration + brickFallDuration,
           Turn::Beyond360)
        .SetEase(Ease::Linear);
    Sequence()
        .Append(MoveX(brick, brickGoneRef1->Position().x, brickJumpDuration).SetEase(Ease::Linear))
        .Join(MoveY(brick, brickGoneRef1->Position().y, brickJumpDuration).SetEase(Ease::OutQuad))
        .Append(MoveX(brick, brickGoneRef2->Position().x, brickFallDuration).SetEase(Ease::Linear))
        .Join(MoveY(brick, brickGoneRef2->Position().y, brickFallDuration).SetEase(Ease::InQuad));
  }

  void BowlingBallCrawl() {
    DisableInputs();
    Play(slideDownSFX);
    Move(bowlingBall, bowlingBallFallRef1, 0.5f);
    Rotate(bowlingBall, Vec3{0, 0, 360}, 0.5f, Turn::Beyond360).OnComplete([this] {
      CreateBowlingBallSequence();
    });
  }

  void CreateBowlingBallSequence() {
    Rotate(bowlingBall, Vec3{0, 0, totalRotation}, fall1Duration + bounceDuration + fall2Duration,
           Turn::Beyond360)
        .SetEase(Ease::Linear);
    bowlingBall->SetPosition(bowlingBallFallRef1->Position());
    Sequence()
        .Append(MoveX(bowlingBall, bowlingBallFallRef2->Position().x, fall1Duration)
                    .SetEase(Ease::Linear))
        .Join(MoveY(bowlingBall, bowlingBallFallRef2->Position().y, fall1Duration)
                  .SetEase(Ease::InQuad))
        .Call([this] {
          Play(bonkSFX);
          thiefAnimator->PlayAnimation(THIEF_FALL);
          // He drops out onto the pavement in front of the wall, where he lies flat on the street.
          const auto thief = thiefAnimator->GetObject();
          MoveY(thief, thief->Position().y - kOntoStreet, kOntoStreetSeconds);
          Complete(2);
          // The thief down, the officer straightens up, both feet back on the street, lowers his
          // gun and steps back, so it points at nobody lying there; then he puts it away.
          Rotate(policeRotator, Vec3{0, 0, 0}, 0.4f);
          const auto officer = policeRotator->GetObject();
          MoveX(officer, officer->Position().x - kStepBack, 0.4f);
          policeAnimator->PlayAnimation(POLICE_DONE);
        })
        .Append(MoveX(bowlingBall, bowlingBallFallRef3->Position().x, bounceDuration)
                    .SetEase(Ease::Linear))
        .Join(MoveY(bowlingBall, bowlingBallFallRef3->Position().y, bounceDuration)
                  .SetEase(Ease::OutQuad))
        .Append(MoveX(bowlingBall, bowlingBallFallRef4->Position().x, fall2Duration)
                    .SetEase(Ease::Linear))
        .Join(MoveY(bowlingBall, bowlingBallFallRef4->Position().y, fall2Duration)
                  .SetEase(Ease::InQuad));
  }
};

REGISTER_COMPONENT(Level116Stage1);

}  // namespace pondero
