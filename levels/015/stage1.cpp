/*
 * Waits for two things that may come in either order: the hammer breaking the window and the cat
 * being put out at one of the walls. Each sets its own flag and then checks the other's, so
 * whichever comes second sends the bird for the worm and wins. The hammer or the cat dropped on
 * the worm itself is a mistake.
 */
#include "levels/kit/gags.h"

namespace pondero {

// A bird would take the worm, if only the window were open and the cat were out.
class Level15Stage1 : public Stage {
  static constexpr auto kHammer = "CustomTag1", kCat = "CustomTag2";

  Ref<Character> _girl, _birdAnim, _birdAnim2, _animCat, _animCat2;
  Ref<TriggerEmitter> _worm, _window, _wallTrigger, _wallTrigger2;
  Ref<Toucher> _windowToucher, _wormToucher, _girlToucher;
  Ref<Sprite> _brokenWindow;
  Ref<Object> _animatedHammer, _animHammer2, _wormOnFace, _crack;
  Sound womanScreamSFX, windowBreakGlassSFX, birdChirpSFX, angryCatSFX, birdWingFlapFlutterFlySFX;
  Sound womanCelebrateWohooSFX;
  FIELDS(Stage, _girl, _birdAnim, _birdAnim2, _animCat, _animCat2, _worm, _window, _wallTrigger,
         _wallTrigger2, _windowToucher, _wormToucher, _girlToucher, _brokenWindow, _animatedHammer,
         _animHammer2, _wormOnFace, _crack, womanScreamSFX, windowBreakGlassSFX, birdChirpSFX,
         angryCatSFX, birdWingFlapFlutterFlySFX, womanCelebrateWohooSFX)

  bool _isBroken = false, _isCatOut = false;

  void Prepare() override {
    _girl->PlayAnimation("WomanScared");
    _animCat->PlayAnimation("CatLyingIdle");
    _birdAnim->PlayAnimation("BirdIdle");
  }

  void Setup() override {
    Play(womanScreamSFX);
    OnEnter(_window, kHammer, [this](auto hammer) { StartRoutine(BreakWindow(hammer)); });
    OnEnter(_wallTrigger, kCat, [this](auto cat) { PutOut(cat, 4); });
    // The two walls differ in the sign of the distance, so the cat leaves towards the side it was
    // taken to.
    OnEnter(_wallTrigger2, kCat, [this](auto cat) { PutOut(cat, -4); });
    OnEnter(_worm, kHammer, [this](auto hammer) { StartRoutine(MissTheWorm(hammer)); });
    OnEnter(_worm, kCat, [this](auto cat) { StartRoutine(FlickTheWorm(cat)); });
    // Nobody here will pick it up: it slips from the fingers, and she screams again.
    StirWhenPressed(
        *this, _wormToucher, womanScreamSFX,
        [this] { return PunchPosition(_worm, Vec3{0.15f, 0, 0}, 0.4f); },
        [this] { return IsPlaying() && _worm->IsActive(); });
    // Tapped, she only screams again and trembles on her stool.
    StirWhenPressed(
        *this, _girlToucher, womanScreamSFX,
        [this] { return Shake(_girl, 0.35f, {0.05f, 0}, {.vibrato = 25}); },
        [this] { return IsPlaying() && _worm->IsActive(); });
    On(_windowToucher->onClick, [this] {
      // Off while the window shakes, so quick taps cannot start a second shake from a displaced
      // position.
      _windowToucher->Deactivate();
      Shake(_window, 0.5f, 0.3f).OnComplete([this] { _windowToucher->Activate(); });
    });
  }

  Routine BreakWindow(Ref<Object> hammer) {
    ReplaceWith(hammer, _animatedHammer);
    co_await Delay(0.5f);
    Play(windowBreakGlassSFX);
    Play(birdChirpSFX);
    // Set after the half second of hammering. A cat put out during that time finds it false, and
    // the check at the end of this routine starts the catch instead.
    _isBroken = true;
    ReplaceWith(_window, _brokenWindow);
    _birdAnim->Show();
    _birdAnim->PlayAnimation("BirdFlies");
    ScaleTo(_birdAnim, 0.4f, 0.5f).OnComplete([this] { _birdAnim->PlayAnimation("BirdIdle"); });
    if (_isCatOut) StartRoutine(CatchTheWorm());
  }

  void PutOut(const Ref<Object>& cat, float x) {
    // Set before the cat has moved. Its exit takes 0.5 + 1 = 1.5 s, and the bird, which waits 1 s,
    // may already be on its way by then.
    _isCatOut = true;
    cat->Get<Dragger>()->Deactivate();
    LocalMoveX(cat, x, 1).SetDelay(0.5f);
    if (_isBroken) StartRoutine(CatchTheWorm());
  }

  Routine CatchTheWorm() {
    // Called first, with 3 s to cover the scene: 1 s of waiting, 1 s of flight and 1 s of relief.
    Complete(3);
    // This also outlasts the 0.5 s in which the bird grows at the window. Without it, the idle
    // pose set at the end of that growth would cut into the flight.
    co_await Delay(1);
    _brokenWindow->sortingLayer = "BeforeDefault";
    _birdAnim->PlayAnimation("BirdFlies");
    // The target is the other bird's local position, so the two must share a parent for the swap
    // below to go unseen.
    co_await LocalMove(_birdAnim, _birdAnim2->LocalPosition(), 1);
    _worm->Hide();
    ReplaceWith(_birdAnim, _birdAnim2);
    _birdAnim2->PlayAnimation("BirdIdle");
    Play(womanCelebrateWohooSFX);
    _girl->PlayAnimation("WomanRelaxed");
  }

  Routine MissTheWorm(Ref<Object> hammer) {
    // Switched off, the worm takes no second tool, and it also fails the test that lets taps on
    // the worm and the girl stir them.
    _worm->Deactivate();
    ReplaceWith(hammer, _animHammer2);
    co_await LocalMoveX(_worm, -0.27f, 0.5f);
    _crack->Show();
    Mistake(1, 1);
  }

  Routine FlickTheWorm(Ref<Object> cat) {
    Play(angryCatSFX);
    ReplaceWith(cat, _animCat2);
    _animCat2->PlayAnimation("CatStandingAttack");
    _worm->Deactivate();
    co_await LocalJump(_worm, _wormOnFace->LocalPosition(), 1, 1, 1);
    Play(birdWingFlapFlutterFlySFX);
    ReplaceWith(_worm, _wormOnFace);
    // The mistake lasts exactly as long as her fainting animation.
    Mistake(2, _girl->PlayAnimationAndGetLength("WomanFaints"));
  }
};

REGISTER_COMPONENT(Level15Stage1);

}  // namespace pondero
