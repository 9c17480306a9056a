/*
 * Plays a chain of steps whose order decides the outcome. Both clouds must snap before the sun's
 * dragger is switched on, the sun's snap recolours the candy and sets _isSunSnapped, and the
 * candy's snap reads that flag to choose between GiveCandy and GiveGreyCandy. Snapping the boy or
 * starting to drag the hive leads to a mistake whatever the flags say. The wrong turns share
 * BoyRunsOff, and those with the bear also BearChases.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The bear wants a sunny sweet. The clouds hide the sun; the sun turns the grey candy golden, and
// only then will he take it. The beehive and the boy himself only make things worse.
class Level47Stage2 : public Stage {
  static constexpr auto BOY_SAD_ANIM_STATE = "BoySad", BOY_WALKS_ANIM_STATE = "BoyWalks",
                        BOY_RUNS_ANIM_STATE = "BoyRuns";
  static constexpr auto BEAR_ANGRY_ANIM_STATE = "BearAngry", BEAR_RUNS_ANIM_STATE = "BearRuns",
                        BEAR_EATS_ANIM_STATE = "BearEats";

  Ref<Character> _boyAnimationController, _bearAnimationController;
  Ref<Snapper> _sunSnapper, _cloudLeftSnapper, _cloudRightSnapper, _candySnapper, _boySnapper;
  Ref<Dragger> _beeHiveDragger;
  Ref<Sprite> _candySpriteRenderer, _candySnapSpriteRenderer;
  Picture _candyYellowSprite;
  Ref<Object> _bees;
  Sound beesAttackSFX, bearAngrySFX, sunSparklesSFX, bearLaughSFX;
  FIELDS(Stage, _boyAnimationController, _bearAnimationController, _sunSnapper, _cloudLeftSnapper,
         _cloudRightSnapper, _candySnapper, _boySnapper, _beeHiveDragger, _candySpriteRenderer,
         _candySnapSpriteRenderer, _candyYellowSprite, _bees, beesAttackSFX, bearAngrySFX,
         sunSparklesSFX, bearLaughSFX)

  bool _isCloudLeftSnapped = false, _isCloudRightSnapped = false, _isSunSnapped = false;

  void Prepare() override {
    _boyAnimationController->PlayAnimation(BOY_SAD_ANIM_STATE);
    _bearAnimationController->PlayAnimation(BEAR_ANGRY_ANIM_STATE);
    _bees->Hide();
    _candySnapSpriteRenderer->Hide();
  }

  void Setup() override {
    // The sun stays fixed until CloudAway has seen both clouds go.
    _sunSnapper->GetDragger()->Deactivate();
    On(_cloudLeftSnapper->onSnapped, [this] { CloudAway(_isCloudLeftSnapped); });
    On(_cloudRightSnapper->onSnapped, [this] { CloudAway(_isCloudRightSnapped); });
    On(_sunSnapper->onSnapped, [this] {
      _candySpriteRenderer->image = _candyYellowSprite;
      _sunSnapper->Hide();
      _isSunSnapped = true;
      Play(sunSparklesSFX);
    });
    On(_candySnapper->onSnapped, [this] { _isSunSnapped ? GiveCandy() : GiveGreyCandy(); });
    On(_boySnapper->onSnapped, [this] {
      BoyRunsOff(0.8f);
      BearChases();
      Mistake(3, 1.5f);
    });
    On(_beeHiveDragger->onDragStarted, [this] { StartRoutine(BeesAttack()); });
  }

  Ref<Object> Boy() const { return _boySnapper->GetObject(); }

  // Takes the flag by reference, so one method serves both clouds in either order; after the
  // first, the other flag is still false and the sun stays put.
  void CloudAway(bool& flag) {
    flag = true;
    if (_isCloudLeftSnapped && _isCloudRightSnapped) _sunSnapper->GetDragger()->Activate();
  }

  void GiveCandy() {
    // The dragged candy is swapped for a second sprite, hidden since Prepare.
    _candySnapper->Hide();
    _candySnapSpriteRenderer->Show();
    _boyAnimationController->PlayAnimation(BOY_WALKS_ANIM_STATE);
    LocalMoveX(Boy(), 6, 6);
    _bearAnimationController->PlayAnimation(BEAR_EATS_ANIM_STATE);
    Play(bearLaughSFX);
    Complete(3);
  }

  void GiveGreyCandy() {
    BearChases();
    BoyRunsOff(1);
    Play(bearAngrySFX);
    Mistake(1, 1.5f);
  }

  // He turns to run off to the left, away from what chases him.
  void BoyRunsOff(float seconds) {
    // Clears any rotation left on him, so that he runs upright.
    Boy()->SetLocalAngles({});
    _boyAnimationController->flipX = true;
    _boyAnimationController->PlayAnimation(BOY_RUNS_ANIM_STATE);
    LocalMoveX(Boy(), -3.5f, seconds);
  }

  void BearChases() {
    _bearAnimationController->PlayAnimation(BEAR_RUNS_ANIM_STATE);
    LocalMoveX(_bearAnimationController, -3.7f, 1.5f);
  }

  Routine BeesAttack() {
    DisableInputs();
    _bees->SetPosition(_beeHiveDragger->Position());
    // Scale goes to zero before Show, or the swarm could appear at its old size before it grows
    // out of the hive.
    _bees->SetScale(0);
    _bees->Show();
    Play(beesAttackSFX);
    co_await ScaleTo(_bees, 1, 0.5f);
    BoyRunsOff(1);
    const float x0 = _bees->LocalPosition().x;
    // The bobbing lasts as long as the flight: 16 loops of 0.25 seconds make 4 seconds, and an
    // even number of yoyo loops ends at the starting height. The mistake is reported once both are
    // over.
    co_await Sequence()
        .Append(LocalMoveBy(_bees, {x0 - 2.1f, 0, 0}, 4))
        .Join(LocalMoveBy(_bees, {0, 0.5f, 0}, 0.25f)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(16, LoopType::Yoyo));
    Mistake(2, 0);
  }
};

REGISTER_COMPONENT(Level47Stage2);

}  // namespace pondero
