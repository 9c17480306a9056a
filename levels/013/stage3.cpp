/*
 * Lets the woman try the bar at any moment and judges her by the screws. Each snapped screw is
 * counted, the fourth sets isBarScrewed, and her own snap reads that flag to choose between a win
 * and a collapse.
 */
#include "levels/kit/stage.h"

namespace pondero {

// Nobody has screwed the bar on. All four screws go in before she does.
class Level13Stage3 : public Stage {
  static constexpr int kScrewsNeeded = 4;

  Ref<Character> womanCharacter;
  Ref<Snapper> womanSnapper;
  List<Ref<Snapper>> screwSnappers;
  Ref<TweenAnimation> leftColumn, rightColumn, pullupBar;
  Ref<Object> paintingFrame;
  Sound metalCrashPipesSFX, fallCrashCartoonSFX, metalInsertSlotSFX, slideDownFastSFX;
  Sound crateBreakWoodSFX, happyWomanLaughSFX;
  FIELDS(Stage, womanCharacter, womanSnapper, screwSnappers, leftColumn, rightColumn, pullupBar,
         paintingFrame, metalCrashPipesSFX, fallCrashCartoonSFX, metalInsertSlotSFX,
         slideDownFastSFX, crateBreakWoodSFX, happyWomanLaughSFX)

  int screwCountOnBar = 0;
  bool isBarScrewed = false;

  void Prepare() override { womanCharacter->PlayAnimation("WomanIdle2"); }

  void Setup() override {
    for (auto screw : screwSnappers) On(screw->onSnapped, [this] { Screw(); });
    On(womanSnapper->onSnapped, [this] { isBarScrewed ? PullUp() : Collapse(); });
  }

  // The fourth screw was all that held the painting up.
  void Screw() {
    Play(metalInsertSlotSFX);
    // Screws one to three stop here. Testing for exactly four makes the part below run once.
    if (++screwCountOnBar != kScrewsNeeded) return;
    isBarScrewed = true;
    Play(slideDownFastSFX);
    Move(paintingFrame, Vec2{-1.45f, -0.2f}, 1).SetEase(Ease::OutBounce).OnComplete([this] {
      Play(crateBreakWoodSFX);
    });
  }

  void PullUp() {
    Play(happyWomanLaughSFX);
    MoveBy(womanSnapper, Vec2{0.2f, 0}, 0.2f);
    womanCharacter->PlayAnimation("WomanPullUpSuccess");
    Complete(1);
  }

  void Collapse() {
    Play(metalCrashPipesSFX);
    // She is shifted in one jump, before the pose is set, so no slide is seen.
    womanSnapper->SetPosition(womanSnapper->Position() + Vec3{-0.25f, 0, 0});
    womanCharacter->PlayAnimation("WomanPullUpFail", 0);
    // Her fall and the three falling parts start in one callback, which keeps them in step.
    WaitAndDo(0.25f, [this] {
      Play(fallCrashCartoonSFX);
      MoveY(womanSnapper, -0.8f, 1);
      womanCharacter->PlayAnimation("WomanPullUpFail");
      for (auto part : {leftColumn, rightColumn, pullupBar}) part->Restart();
    });
    // The collapse is over after 0.25 + 1 = 1.25 s, within the 2 s given here.
    Mistake(1, 2);
  }
};

REGISTER_COMPONENT(Level13Stage3);

}  // namespace pondero
