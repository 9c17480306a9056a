#include <cmath>

#include "levels/kit/gags.h"
#include "levels/kit/hammer.h"

namespace pondero {

// Granny's wall is a mess: a strip of wallpaper hangs loose and the pictures hang the wrong way
// round. Tearing the strip off and turning each picture upright pleases her; the hammer only
// smashes her stone bust.
class Level109Stage1 : public Stage {
  static constexpr auto GRANNY_IDLE_ANIM_STATE = "GrannyIdle";
  static constexpr auto GRANNY_HAPPY_ANIM_STATE = "GrannyHappy";
  static constexpr auto GRANNY_ANGRY_ANIM_STATE = "GrannyAngry";
  static constexpr float kRightWithin = 0.1f;

  Sound oldWomanAngrySFX, paperTearSFX, stoneBreakSFX, dragObjectSFX, oldWomanLaughSFX;
  Ref<Character> granny;
  Ref<Swiper> wallpaperSwiper;
  List<Ref<Toucher>> framesTouchers;
  Ref<Dragger> hammerDragger;
  Ref<TriggerEmitter> bustTriggerEmitter;
  Ref<Object> bust, brokenBustParent, brokenBustTargetParent, brokenBustSmoke, hammerTip;
  Ref<Object> hammerTargetPosition;
  List<float> framesCorrectZRotations;
  float degreeToRotate = -90;
  // Tapped, the loose strip only flutters: it goes with a swipe. A tap on the bust or on Granny
  // does nothing either.
  Ref<Toucher> wallpaperToucher, bustToucher, grannyToucher;
  FIELDS(Stage, oldWomanAngrySFX, paperTearSFX, stoneBreakSFX, dragObjectSFX, oldWomanLaughSFX,
         granny, wallpaperSwiper, framesTouchers, hammerDragger, bustTriggerEmitter, bust,
         brokenBustParent, brokenBustTargetParent, brokenBustSmoke, hammerTip, hammerTargetPosition,
         framesCorrectZRotations, degreeToRotate, wallpaperToucher, bustToucher, grannyToucher)

  bool isRotatingFrames = false, isWallpaperFixed = false;
  // The frame that is turning, and the angle that it turns to.
  int turningFrame = -1;
  float turningTo = 0;

  // Once round: -90 reads as 270, and 450 as 90.
  static float Wrap(float angle) {
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    return angle;
  }

  void Prepare() override { granny->PlayAnimation(GRANNY_IDLE_ANIM_STATE); }

  void Setup() override {
    Play(oldWomanAngrySFX);
    On(wallpaperSwiper->swipeOptions[0].onSwiped, [this] { OnWallpaperSwiped(); });
    for (int i = 0; i < framesTouchers.Count(); ++i)
      On(framesTouchers[i]->onClick, [this, i] { TurnFrame(i); });
    On(bustTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == hammerTip && IsSwung(*this, hammerDragger)) BreakBust();
    });
    StirWhenPressed(*this, wallpaperToucher, paperTearSFX, [this] {
      return ShakeRotation(wallpaperToucher, 0.4f, 6, {.vibrato = 12, .randomness = 0});
    });
    RefuseWhenDroppedInVain(*this, hammerDragger);
    On(bustToucher->onPress, [this] { Refuse(bustToucher); });
    StirWhenPressed(*this, grannyToucher, oldWomanAngrySFX,
                    [this] { return PunchScale(grannyToucher, 0.05f, 0.4f); });
  }

  void TurnFrame(int i) {
    if (isRotatingFrames) return;
    isRotatingFrames = true;
    const auto frame = framesTouchers[i]->GetObject();
    const float angle = Wrap(frame->Angle() + degreeToRotate);
    turningFrame = i;
    turningTo = angle;
    // The turn that puts the wall right decides the stage: nothing is taken while it plays.
    if (IsRightAfterTurn(i, angle)) DisableInputs();
    Rotate(frame, Vec3{0, 0, angle}, 0.5f).OnComplete([this] {
      Play(dragObjectSFX);
      isRotatingFrames = false;
      turningFrame = -1;
      CheckFrameRotations();
    });
  }

  void OnWallpaperSwiped() {
    wallpaperSwiper->Deactivate();
    Play(paperTearSFX);
    wallpaperSwiper->Hide();
    isWallpaperFixed = true;
    // Torn off while the last picture turns right, the strip decides the stage as that turn would.
    if (isRotatingFrames && IsRightAfterTurn(turningFrame, turningTo)) DisableInputs();
    CheckFrameRotations();
  }

  // Measured round the circle, so that a frame that reads 359.99 hangs as right as one at 0.
  bool HangsRight(int i, float angle) const {
    const float correct = Wrap(framesCorrectZRotations[i]);
    return std::abs(std::remainder(angle - correct, 360.f)) <= kRightWithin;
  }

  // Whether the wall is right once frame `turning` has turned to `angle`.
  bool IsRightAfterTurn(int turning, float angle) const {
    if (!isWallpaperFixed) return false;
    for (int i = 0; i < framesTouchers.Count(); ++i)
      if (!HangsRight(i, i == turning ? angle : framesTouchers[i]->Angle())) return false;
    return true;
  }

  void CheckFrameRotations() {
    if (!isWallpaperFixed || !IsPlaying()) return;
    for (int i = 0; i < framesTouchers.Count(); ++i)
      if (!HangsRight(i, framesTouchers[i]->Angle())) return;
    Play(oldWomanLaughSFX);
    granny->PlayAnimation(GRANNY_HAPPY_ANIM_STATE);
    Complete(0);
  }

  void BreakBust() {
    const auto smash = SmashWithHammer(*this, hammerDragger,
                                       {.strikeAt = hammerTargetPosition->Position(),
                                        .onBlow =
                                            [this] {
                                              Play(stoneBreakSFX);
                                              Play(oldWomanAngrySFX);
                                              brokenBustSmoke->Show();
                                              bust->Hide();
                                              brokenBustParent->Show();
                                              granny->PlayAnimation(GRANNY_ANGRY_ANIM_STATE);
                                            },
                                        .pieces = brokenBustParent,
                                        .places = brokenBustTargetParent,
                                        .piecesTurn = true});
    Mistake(0, smash.Duration() - 1);
  }
};

REGISTER_COMPONENT(Level109Stage1);

}  // namespace pondero
