/*
 * Plays a chain in which each step unlocks the next: digging turns on the mole hill's toucher,
 * calling the mole turns on the toy's dragger, and dropping the toy on the hill starts the throw
 * that wins. The left and right moles are two objects that stand for one traveller, one hidden as
 * the other comes up. Bringing the bone or the shovel to the dog ends in a mistake instead. The
 * steps are tweens and waits chained through their callbacks, so the state for the next step is
 * set in the callback of the last.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The toy rabbit lies over the fence. The moles tunnel under it: dig their far hill, call the mole
// over, and it carries the toy back and throws it to Kobo. The dog only throws things at her.
class Level54Stage1 : public Stage {
  Ref<Character> _koboController, _dogController, _moleControllerLeft, _moleControllerRight;
  Ref<Toucher> moleHillToucher, toyToucher;
  Ref<Object> leftMoleTransform, rightMoleTransform;
  Ref<TriggerEmitter> rightMoleHillTE, dogTE;
  Ref<Dragger> shovelDragger, boneDragger, toyDragger;
  Ref<Object> animatingShovel, throwingBone, throwingShovel, rightHillNormal, rightHillDigged,
      toyRightHillTargetPoint;
  Sound levelStartSFX, shovelDigSFX, chompSFX, boneBonkSFX, girlSadSighSFX, moleSlideDownSFX,
      moleSlideUpSFX, girlHappySFX;
  FIELDS(Stage, _koboController, _dogController, _moleControllerLeft, _moleControllerRight,
         moleHillToucher, toyToucher, leftMoleTransform, rightMoleTransform, rightMoleHillTE, dogTE,
         shovelDragger, boneDragger, toyDragger, animatingShovel, throwingBone, throwingShovel,
         rightHillNormal, rightHillDigged, toyRightHillTargetPoint, levelStartSFX, shovelDigSFX,
         chompSFX, boneBonkSFX, girlSadSighSFX, moleSlideDownSFX, moleSlideUpSFX, girlHappySFX)

  Vec3 shovelInitialPosition;
  bool dug = false;

  void Prepare() override {
    _koboController->PlayAnimation("KoboSadIdle");
    _dogController->PlayAnimation("DogAngryIdle");
    _moleControllerLeft->PlayAnimation("MoleIdle");
    _moleControllerRight->PlayAnimation("MoleIdle");
    shovelInitialPosition = shovelDragger->LocalPosition();
  }

  void Setup() override {
    Play(levelStartSFX);
    // Stays off until Dig has opened the far hill, so the mole cannot be called early.
    moleHillToucher->Deactivate();
    On(moleHillToucher->onClick, [this] { CallTheMoleOver(); });
    // The hill is dug once; the shovel brought again only wags as it goes home.
    OnEnter(rightMoleHillTE, "CustomTag1", [this] {
      if (!dug) Dig();
    });
    // Only the toy in hand: wagging where it lies over the fence, it brushes the hill.
    OnDraggedInto(rightMoleHillTE, "CustomTag4", [this] { DropTheToy(); });
    OnEnter(dogTE, "CustomTag2", [this] { DogThrows(boneDragger, throwingBone); });
    OnEnter(dogTE, "CustomTag1", [this] { DogThrows(shovelDragger, throwingShovel); });
    // Out of reach over the fence until a mole is there to take it.
    On(toyToucher->onPress, [this] {
      if (!toyDragger->IsActive()) Refuse(toyToucher);
    });
    for (const auto& thing : {shovelDragger, boneDragger, toyDragger})
      RefuseWhenDroppedInVain(*this, thing);
  }

  // The draggable shovel gives way to animatingShovel, which digs for 1.2 seconds. The hill
  // changes as that shovel leaves, so the mole can be called 0.4 seconds before the other shovel
  // can be dragged again.
  void Dig() {
    // Set before the first tween, so entering the hill again during the dig starts nothing.
    dug = true;
    shovelDragger->Deactivate();
    LocalMove(shovelDragger, animatingShovel->Position(), 0.3f).OnComplete([this] {
      shovelDragger->Hide();
      animatingShovel->Show();
      Play(shovelDigSFX);
      WaitAndDo(1.2f, [this] {
        LocalMove(animatingShovel, shovelInitialPosition, 0.4f).OnComplete([this] {
          shovelDragger->Activate();
          shovelDragger->SetPosition(shovelInitialPosition);
          shovelDragger->Show();
          animatingShovel->Hide();
        });
        ReplaceWith(rightHillNormal, rightHillDigged);
        moleHillToucher->Activate();
      });
    });
  }

  // Adds to the draw order of each renderer under the mole, hidden ones included, so its parts
  // keep their order among themselves. The shifts must pair up: the left mole gets -100 on leaving
  // and 100 in Catch, the right one 100 on arriving and -100 in Throw.
  static void Lower(const Ref<Object>& mole, int by) {
    for (const auto& sprite : mole->GetAllInChildren<Renderer>(Inactive::Include))
      sprite->order += by;
  }

  void CallTheMoleOver() {
    moleHillToucher->Deactivate();
    Play(moleSlideDownSFX);
    Lower(leftMoleTransform, -100);
    LocalMoveY(leftMoleTransform, -0.5f, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
          leftMoleTransform->Hide();
          rightMoleTransform->Show();
          // From makes the offset the starting point: the right mole begins 0.5 below its place
          // and rises to it.
          LocalMoveY(rightMoleTransform, -0.5f, 0.5f)
              .From()
              .SetRelative()
              .SetEase(Ease::Linear)
              .SetDelay(0.5f)
              .OnComplete([this] {
                Lower(rightMoleTransform, 100);
                // Only now, with the mole up, can the toy be dragged; until then a press on it is
                // refused.
                toyDragger->Activate();
                Play(moleSlideUpSFX);
              });
        });
  }

  // The mole has the toy: nothing else is taken while it goes back and is thrown.
  void DropTheToy() {
    // Nothing on the way from here to Complete turns the inputs on again.
    DisableInputs();
    toyDragger->Deactivate();
    Move(toyDragger, toyRightHillTargetPoint, 0.2f);
    // The move and the turn both last 0.2 seconds, so waiting for the turn alone is enough.
    Rotate(toyDragger, toyRightHillTargetPoint->Angles(), 0.2f).OnComplete([this] { Throw(); });
  }

  void Throw() {
    toyDragger->Hide();
    // Both moles take the pose, since one is seen going down with the toy and the other coming up
    // with it.
    _moleControllerLeft->PlayAnimation("MoleHoldingRabbit");
    _moleControllerRight->PlayAnimation("MoleHoldingRabbit");
    Lower(rightMoleTransform, -100);
    LocalMoveY(rightMoleTransform, -0.5f, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
          leftMoleTransform->Show();
          rightMoleTransform->Hide();
          // Climbs back the 0.5 that the left mole sank in CallTheMoleOver, which returns it to
          // its first height.
          LocalMoveY(leftMoleTransform, 0.5f, 0.5f)
              .SetRelative()
              .SetEase(Ease::Linear)
              .SetDelay(0.5f)
              .OnComplete([this] { Catch(); });
        });
  }

  void Catch() {
    Lower(leftMoleTransform, 100);
    const float throwLength = _moleControllerLeft->PlayAnimationAndGetLength("MoleThrows");
    _koboController->SetLocalAngles({});
    _koboController->PlayAnimation("KoboCatches");
    // The catch is timed as a share of the throw: if that animation lasts 1.5 seconds, the mole
    // goes idle and Kobo turns happy after 0.99.
    WaitAndDo(0.66f * throwLength, [this] {
      _moleControllerLeft->PlayAnimation("MoleIdle");
      const float happy = _koboController->PlayAnimationAndGetLength("KoboHappyIdle");
      WaitAndDo(happy, [this, happy] {
        Play(girlHappySFX);
        Complete(happy);
      });
    });
  }

  // Serves both the bone and the shovel: the dragged thing goes to the dog and is swapped for its
  // thrown twin.
  void DogThrows(const Ref<Dragger>& thing, const Ref<Object>& thrown) {
    DisableInputs();
    // With the dog's trigger off, a second thing cannot start another throw during this one.
    dogTE->Deactivate();
    thing->Deactivate();
    // Only the shovel is turned to match its twin; the turn takes the same 0.1 seconds as the
    // move, so both are done at the swap.
    if (thing == shovelDragger) Rotate(thing, thrown->Angles(), 0.1f).SetEase(Ease::Linear);
    _dogController->PlayAnimation("DogThrows");
    _koboController->PlayAnimation("KoboCries");
    LocalMove(thing, thrown->Position(), 0.1f)
        .SetEase(Ease::Linear)
        .OnComplete([this, thing, thrown] {
          thing->Hide();
          thrown->Show();
          // Started over once the twin is shown, so that its motion is seen from the beginning.
          for (const auto& animation : thrown->GetAll<TweenAnimation>()) animation->Restart();
          Play(chompSFX);
          Play(boneBonkSFX);
          Play(girlSadSighSFX);
          Mistake(0, 2.5f);
        });
  }
};

REGISTER_COMPONENT(Level54Stage1);

}  // namespace pondero
