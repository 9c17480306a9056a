/*
 * Runs a toilet scene with two wrong moves and one right one. Dropping the plunger on the seat or
 * clicking the button ends in the same splash and a mistake, while the screwdriver dropped on the
 * cover starts a routine that takes the cover off and bares the lever. Setup wires these inputs,
 * and _coverRemoved links the routine to the lever: a swipe flushes only once it is true.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The button and the plunger only splash. The lever that works is behind a screwed-on cover.
class Level10Stage3 : public Stage {
  static constexpr auto kPlunger = "CustomTag1", kScrewdriver = "CustomTag2";

  Ref<Character> _man;
  Ref<TriggerEmitter> _seat, _cover;
  Ref<Toucher> _btn, _coverToucher;
  Ref<Swiper> _lever;
  Ref<Dragger> _plung, _screwdriverDragger;
  Ref<Object> _animatedPlung, _animatedFlush, _animatedScrewdriver;
  Ref<Object> _dirtOnMan, _fallingScrew, _screwCap;
  Ref<Sprite> _dirt;
  List<Ref<TweenAnimation>> _dirtTween;
  Sound maleProtestOhAngrySFX, hitSplatSFX, turnCreakValveSFX, toiletFlushSFX, metalHitPipeSFX;
  FIELDS(Stage, _man, _seat, _cover, _btn, _coverToucher, _lever, _plung, _screwdriverDragger,
         _animatedPlung, _animatedFlush, _animatedScrewdriver, _dirtOnMan, _fallingScrew, _screwCap,
         _dirt, _dirtTween, maleProtestOhAngrySFX, hitSplatSFX, turnCreakValveSFX, toiletFlushSFX,
         metalHitPipeSFX)

  bool _coverRemoved = false;

  void Prepare() override { _man->PlayAnimation("ManStandingFreaksOut"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_plung, _screwdriverDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(maleProtestOhAngrySFX);
    OnDraggedInto(_seat, kPlunger, [this](auto plunger) {
      _seat->Deactivate();
      ReplaceWith(plunger, _animatedPlung);
      Splash();
      Mistake(1, 2);
    });
    On(_btn->onClick, [this] {
      Splash();
      Mistake(2, 2);
    });
    // Screwed on, the cover only rattles under a finger.
    StirWhenPressed(
        *this, _coverToucher, metalHitPipeSFX, [this] { return ShakeRotation(_cover, 0.35f, 8); },
        [this] { return _cover->IsActive(); });
    OnDraggedInto(_cover, kScrewdriver,
                  [this](auto screwdriver) { StartRoutine(Unscrew(screwdriver)); });
    On(_lever->swipeOptions[0].onSwiped, [this] {
      // Unscrew activates the lever near its start but sets the flag near its end, after waits of
      // 1, 1 and 0.5 seconds, so a swipe during those 2.5 seconds does nothing.
      if (_coverRemoved) Flush();
    });
  }

  void Splash() {
    Play(hitSplatSFX);
    _animatedFlush->Show();
    for (auto blob : _dirtTween) blob->Restart();
    // The swap comes after 1 second, inside the 2 seconds by which both callers delay the mistake,
    // so the dirt on the man is seen first.
    WaitAndDo(1, [this] { ReplaceWith(_animatedFlush, _dirtOnMan); });
  }

  Routine Unscrew(Ref<Object> screwdriver) {
    Play(turnCreakValveSFX);
    _cover->Deactivate();
    _lever->Activate();
    ReplaceWith(screwdriver, _animatedScrewdriver);
    co_await Delay(1);
    ReplaceWith(_screwCap, _fallingScrew);
    _lever->Show();
    co_await LocalMoveY(_cover, 1, 1);
    co_await Fade(_cover->Get<Sprite>(), 0, 0.5f);
    _coverRemoved = true;
    _cover->Hide();
  }

  void Flush() {
    Play(toiletFlushSFX);
    // A second swipe must not start another flush or complete the stage twice.
    _lever->Deactivate();
    LocalMoveY(_lever, 0.717f, 0.5f);
    Fade(_dirt, 0, 2).OnComplete([this] {
      _dirt->Hide();
      _man->PlayAnimation("ManStandingHappy");
    });
    Complete(2);
  }
};

REGISTER_COMPONENT(Level10Stage3);

}  // namespace pondero
