#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The cat keeps him awake. The scissors are in the cabinet, and the pillow is full of earplugs.
class Level10Stage2 : public Stage {
  static constexpr auto kScissors = "CustomTag1", kBottle = "CustomTag2", kCat = "CustomTag3";

  Ref<Object> _openCabinet, _openWindow, _animatedScissors, _animatedBottle;
  Ref<Object> _pillow2, _wind, _fallingCotton, _cottonPile;
  Ref<TriggerEmitter> _manTrigger, _pillow;
  Ref<Toucher> _cabinet, _window, _tuft, _catToucher;
  Ref<Dragger> _bottleDragger, _scissorsDragger;
  Ref<Character> _manAnim, _cat, _cat2;
  Sound heyProtestMaleAngrySFX, slurpyEatingSFX, windGustFastSFX, cupboardOpenSFX;
  Sound waterSpillFillSFX, scissorCutSFX, snoringSFX, rubTickleClothPolishWipeSFX, catMeowSFX;
  FIELDS(Stage, _openCabinet, _openWindow, _animatedScissors, _animatedBottle, _pillow2, _wind,
         _fallingCotton, _cottonPile, _manTrigger, _pillow, _cabinet, _window, _tuft, _catToucher,
         _bottleDragger, _scissorsDragger, _manAnim, _cat, _cat2, heyProtestMaleAngrySFX,
         slurpyEatingSFX, windGustFastSFX, cupboardOpenSFX, waterSpillFillSFX, scissorCutSFX,
         snoringSFX, rubTickleClothPolishWipeSFX, catMeowSFX)

  Tween _encore;

  void Prepare() override {
    _manAnim->PlayAnimation("ManIdle");
    _cat->PlayAnimation("CatIdle");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_bottleDragger, _scissorsDragger, _cat->Get<Dragger>()})
      RefuseWhenDroppedInVain(*this, thing);
    OnDraggedInto(_manTrigger, kBottle, [this](auto bottle) { Drench(bottle); });
    OnDraggedInto(_manTrigger, kCat, [this](auto cat) { Pounce(cat); });
    OnDraggedInto(_pillow, kScissors, [this](auto scissors) { CutPillow(scissors); });
    // Pulled at as well as tapped, the window opens.
    On(_window->onPress, [this] { LetTheColdIn(); });
    // Fingers cannot pull the stuffing out: the tuft only wiggles.
    On(_tuft->onPress, [this] {
      Play(rubTickleClothPolishWipeSFX);
      ShakeRotation(_tuft, 0.4f, 25);
    });
    // Tapped, the cat only takes it as applause and sings on.
    On(_catToucher->onClick, [this] {
      if (_encore.IsActive()) return;
      Play(catMeowSFX);
      _encore = ShakeRotation(_cat, 0.4f, 10);
    });
    // A press, so that pulling at the scissors that peek out opens the cabinet as a tap does.
    On(_cabinet->onPress, [this] {
      Play(cupboardOpenSFX);
      _cabinet->Deactivate();
      _openCabinet->Show();
    });
  }

  void Drench(Ref<Object> bottle) {
    Play(waterSpillFillSFX);
    ReplaceWith(bottle, _animatedBottle);
    WaitAndDo(1.5f, [this] {
      _animatedBottle->Hide();
      Play(heyProtestMaleAngrySFX);
      _manAnim->PlayAnimation("ManWet");
    });
    Mistake(2, 2.5f);
  }

  void Pounce(Ref<Object> cat) {
    Play(slurpyEatingSFX);
    _manTrigger->Deactivate();
    ReplaceWith(cat, _cat2);
    Play(heyProtestMaleAngrySFX);
    _manAnim->PlayAnimation("ManScared");
    _cat2->PlayAnimation("CatAttack");
    Mistake(3, 1);
  }

  void LetTheColdIn() {
    Play(windGustFastSFX);
    ReplaceWith(_window, _openWindow);
    _wind->Show();
    Play(heyProtestMaleAngrySFX);
    Mistake(1, _manAnim->PlayAnimationAndGetLength("ManCold"));
  }

  void CutPillow(Ref<Object> scissors) {
    Play(scissorCutSFX);
    ReplaceWith(scissors, _animatedScissors);
    _fallingCotton->Show();
    Complete(3);
    WaitAndDo(0.5f, [this] { _cottonPile->Show(); });
    WaitAndDo(1.5f, [this] {
      _animatedScissors->Hide();
      ReplaceWith(_pillow, _pillow2);
      Play(snoringSFX);
      _manAnim->PlayAnimation("ManSleeps");
    });
  }
};

REGISTER_COMPONENT(Level10Stage2);

}  // namespace pondero
