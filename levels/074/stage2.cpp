/*
 * Waits for two actions in a fixed order: the bag must reach its trigger before the cat is tapped.
 * HandleBagPlacement sets _bagPlaced, and the tap then leads through StartCatSequence to CatHome
 * and Complete; a tap without it goes to TriggerMistake, and water that reaches its target also
 * loses the stage. Clicks on the flue run beside this, sending up smoke and then the thief, and
 * neither win nor lose anything. Prepare has to run first, since it fills the lists that the smoke
 * animation reads.
 */
#include "game/core/helpers/values.h"
#include "levels/074/rising_water.h"

namespace pondero {

// The tide cuts the cat off. Float the swim ring, and the cat hops across it to Wanda.
// The chimney only puffs, and at the third puff lets a thief out.
class Level74Stage2 : public Level74RisingWaterStage {
  Ref<Dragger> bagDragger;
  Ref<TriggerEmitter> bagTriggerEmitter;
  Ref<Toucher> flueToucher;
  List<Ref<Object>> smokeObjects;
  float smokeMoveDistance = 3, smokeMoveDuration = 2, smokeAlpha = 0.6f;
  Ref<Object> thiefCharacter, thiefTarget;
  float thiefSpeed = 2;
  Ref<Object> bagTarget, doorTarget;
  Ref<Character> catAnimator, wandaAnimator;
  Ref<Toucher> catToucher;
  Ref<Object> underwaterTarget;
  float underwaterMoveSpeed = 0.5f;
  Sound stageStartSFX, flueFirstClickSFX, flueSecondClickSlideSFX, bagWaterSFX, catJumpSFX;
  Sound catDoorHappySFX, catDoorGirlHappySFX;
  FIELDS(Level74RisingWaterStage, bagDragger, bagTriggerEmitter, flueToucher, smokeObjects,
         smokeMoveDistance, smokeMoveDuration, smokeAlpha, thiefCharacter, thiefTarget, thiefSpeed,
         bagTarget, doorTarget, catAnimator, wandaAnimator, catToucher, underwaterTarget,
         underwaterMoveSpeed, stageStartSFX, flueFirstClickSFX, flueSecondClickSlideSFX,
         bagWaterSFX, catJumpSFX, catDoorHappySFX, catDoorGirlHappySFX)

  int _flueTouchCount = 0;
  bool _thiefActivated = false, _bagPlaced = false, _catActivated = false;
  // Filled by Prepare with one entry per item of smokeObjects, so a single index serves all four
  // lists.
  std::vector<Ref<Sprite>> _smokeSpriteRenderers;
  std::vector<Vec3> _smokeInitialPositions;
  std::vector<Color> _smokeInitialColors;

  void Prepare() override {
    for (const auto& smoke : smokeObjects) {
      // A missing smoke or sprite still gets a placeholder in each list; skipping it would shift
      // the entries of the later ones.
      const auto sprite = smoke ? smoke->Get<Sprite>() : Ref<Sprite>();
      _smokeSpriteRenderers.push_back(sprite);
      _smokeInitialPositions.push_back(smoke ? smoke->Position() : Vec3());
      _smokeInitialColors.push_back(sprite ? sprite->color : Color());
      if (smoke) smoke->Hide();
    }
    thiefCharacter->Hide();
  }

  void Setup() override {
    Play(stageStartSFX);
    On(flueToucher->onClick, [this] { HandleFlueTouch(); });
    On(bagTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == bagDragger->GetObject() && !_bagPlaced) HandleBagPlacement();
    });
    On(catToucher->onClick, [this] {
      if (_catActivated) return;
      if (!_bagPlaced) {
        TriggerMistake();
      } else {
        _catActivated = true;
        StartCatSequence();
      }
    });
    StartWaterRiseSequence();
  }

  void OnWaterAtTop() override { Mistake(1, 0.5f); }

  void HandleFlueTouch() {
    // Clicks count from 1 and the smoke list from 0, so click 3 plays smokeObjects[2]. Clicks past
    // the end of the list send up no smoke, and the flag lets the thief out once however many
    // follow.
    const int n = ++_flueTouchCount;
    if (n == 1) Play(flueFirstClickSFX);
    if (n == 2) Play(flueSecondClickSlideSFX);
    if (n <= static_cast<int>(smokeObjects.size()) && smokeObjects[n - 1])
      StartSmokeAnimation(n - 1);
    if (n >= 3 && !_thiefActivated) ActivateThief();
  }

  void StartSmokeAnimation(int i) {
    const auto smoke = smokeObjects[i];
    const auto sprite = _smokeSpriteRenderers[i];
    if (!sprite) return;
    // Put back at its first place and shown, the smoke rises while it takes on its alpha in the
    // first half of that time: with the defaults, 3 units in 2 s, and alpha 0.6 after 1 s. The
    // fade follows, and only then is it hidden.
    smoke->SetPosition(_smokeInitialPositions[i]);
    smoke->Show();
    const Color seen = Set(_smokeInitialColors[i], {.a = smokeAlpha});
    const float half = smokeMoveDuration * 0.5f;
    RegisterTween(Sequence()
                      .Append(MoveBy(smoke, Vec3(0, smokeMoveDistance, 0), smokeMoveDuration))
                      .Join(Tint(sprite, seen, half))
                      .Append(Fade(sprite, 0, half).SetEase(Ease::InQuad))
                      .OnComplete([smoke] { smoke->Hide(); }));
  }

  void ActivateThief() {
    _thiefActivated = true;
    thiefCharacter->Show();
    if (const auto thief = thiefCharacter->Get<Character>()) thief->PlayAnimation("ManJumps");
    const float seconds =
        (thiefCharacter->Position() - thiefTarget->Position()).Length() / thiefSpeed;
    RegisterTween(Move(thiefCharacter, thiefTarget->Position(), seconds));
  }

  // Carried to the water's edge, the bag floats on and rises with the tide.
  void HandleBagPlacement() {
    _bagPlaced = true;
    // Taken out of the player's hands first, or a drag and the tween below could both move the
    // bag.
    bagDragger->Deactivate();
    if (!waterTarget) return;
    const auto bag = bagDragger->GetObject();
    // Half a second per unit, held between 0.3 and 1 s: 0.2 units would give 0.1 and get 0.3, 1.5
    // units get 0.75, and 6 units would give 3 and get 1.
    const float seconds =
        std::clamp((bag->Position() - waterTarget->Position()).Length() * 0.5f, 0.3f, 1.f);
    RegisterTween(Move(bag, waterTarget->Position(), seconds).OnComplete([this, bag] {
      Play(bagWaterSFX);
      bag->SetParent(waterTarget);
    }));
  }

  Tween CatJump(Vec3 from, Vec3 to) {
    // The top of the arc lies midway and 0.8 above the higher end. From (0, 1) to (4, 2) it is (2,
    // 2.8).
    const Vec3 top((from.x + to.x) / 2, std::max(from.y, to.y) + 0.8f, (from.z + to.z) / 2);
    return FollowPath(catAnimator, {from, top, to}, 1, PathType::CatmullRom);
  }

  void TriggerMistake() {
    if (!catAnimator || !underwaterTarget || !bagTarget) return;
    DisableInputs();
    // Stopped here so that the tide can't report a second loss while the cat sinks.
    StopWaterRise();
    catAnimator->Show();
    catAnimator->PlayAnimation("CatJumps");
    Play(catJumpSFX);
    const float sinking =
        (bagTarget->Position() - underwaterTarget->Position()).Length() / underwaterMoveSpeed;
    RegisterTween(
        Sequence()
            .Append(CatJump(catAnimator->Position(), bagTarget->Position()))
            .Call([this] { catAnimator->PlayAnimation("CatDrowns"); })
            .Append(Move(catAnimator, underwaterTarget->Position(), sinking).SetEase(Ease::Linear))
            .OnComplete([this] { Mistake(1); }));
  }

  // The cat sets off across the ring: the stage is won, and the tide stops here.
  void StartCatSequence() {
    if (!catAnimator || !bagTarget || !doorTarget) return;
    DisableInputs();
    StopWaterRise();
    catAnimator->Show();
    catAnimator->PlayAnimation("CatJumps");
    Play(catJumpSFX);
    // Both jumps are built now, while the cat is still at its start. The second therefore begins
    // at bagTarget, where the first one ends, and not at the cat's current position.
    const Vec3 door = doorTarget->Position();
    RegisterTween(Sequence()
                      .Append(CatJump(catAnimator->Position(), bagTarget->Position()))
                      .Call([this] { catAnimator->PlayAnimation("CatIdle2"); })
                      .Wait(0.5f)
                      .Call([this] {
                        catAnimator->PlayAnimation("CatJumps");
                        Play(catJumpSFX);
                      })
                      .Append(CatJump(bagTarget->Position(), door))
                      .OnComplete([this] { CatHome(); }));
  }

  void CatHome() {
    Play(catDoorHappySFX);
    Play(catDoorGirlHappySFX);
    catAnimator->PlayAnimation("CatHappy");
    if (wandaAnimator) wandaAnimator->PlayAnimation("WandaHappy");
    // He gets this animation whether or not the flue has let him out.
    if (const auto thief = thiefCharacter->Get<Character>()) thief->PlayAnimation("ManSad");
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level74Stage2);

}  // namespace pondero
