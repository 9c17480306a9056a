#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The witch's magic works only with her hat on: until it sits on her head the frog takes no
// potion. Poured on the frog, a potion puffs it away; given to the witch, she drinks it and melts.
// The bag only lets a leaf fall out.
class Level117Stage1 : public Stage {
 public:
  struct PotionInfo {
    Ref<Snapper> Snapper;
    Ref<Sprite> FullBottleSpriteRenderer, EmptyBottleSpriteRenderer, LiquidSpriteRenderer;
    Ref<Object> VisualsTransform;
    RECORD_FIELDS(Snapper, FullBottleSpriteRenderer, EmptyBottleSpriteRenderer,
                  LiquidSpriteRenderer, VisualsTransform)
  };

 private:
  static constexpr const char* WITCH_IDLE_ANIM_STATE = "WitchIdle";
  static constexpr const char* WITCH_MELTS_ANIM_STATE = "WitchMelts";
  static constexpr const char* WITCH_DRINKS_ANIM_STATE = "WitchDrinks";
  static constexpr const char* WITCH_HOLDS_BOTTLE_ANIM_STATE = "WitchHoldsBottle";
  static constexpr float kPouredAngle = 126.24f, kPourDegreesPerSecond = 720;

  Sound slurpSFX, angryBabbleSFX, acidMeltSFX, waterSpillSFX;
  Ref<Character> _witchAnimatorController;
  Ref<Collider> _frogCollider;
  Ref<Snapper> _witchHatSnapper;
  Ref<Sprite> _puffEffectSpriteRenderer;
  Ref<Toucher> _bagToucher;
  Ref<Sprite> _leafSpriteRenderer;
  Ref<Dragger> _leafDragger;
  Ref<Object> _bottleTransform;
  List<PotionInfo> _potionInfos;
  FIELDS(Stage, slurpSFX, angryBabbleSFX, acidMeltSFX, waterSpillSFX, _witchAnimatorController,
         _frogCollider, _witchHatSnapper, _puffEffectSpriteRenderer, _bagToucher,
         _leafSpriteRenderer, _leafDragger, _bottleTransform, _potionInfos)

  bool _isWitchHatSnapped = false;

  void Prepare() override {
    _witchAnimatorController->PlayAnimation(WITCH_IDLE_ANIM_STATE);
    _frogCollider->SetEnabled(false);
    _puffEffectSpriteRenderer->SetEnabled(false);
    _leafSpriteRenderer->SetEnabled(false);
    for (auto& potion : _potionInfos) {
      potion.FullBottleSpriteRenderer->SetEnabled(true);
      potion.LiquidSpriteRenderer->SetEnabled(false);
    }
  }

  void Setup() override {
    _leafDragger->Hide();
    for (int i = 0; i < std::ssize(_potionInfos); ++i) {
      On(_potionInfos[i].Snapper->onSnapped,
         [this, i](Ref<TriggerEmitter> target) { OnAnyPotionInfoSnapped(i, target); });
      // Held to the frog before the hat is on, a potion does nothing: it wags on its way back.
      RefuseWhenDroppedInVain(*this, _potionInfos[i].Snapper->GetDragger());
    }
    On(_witchHatSnapper->onSnapped, [this] { OnWitchHatSnapped(); });
    RefuseWhenDroppedInVain(*this, _witchHatSnapper->GetDragger());
    On(_bagToucher->onPress, [this] { OnBagTouch(); });
    RefuseWhenDroppedInVain(*this, _leafDragger);
  }

  void OnWitchHatSnapped() {
    _frogCollider->SetEnabled(true);
    _isWitchHatSnapped = true;
  }

  void OnBagTouch() { StartRoutine(LeafFallCoroutine()); }

  Routine LeafFallCoroutine() {
    _bagToucher->Deactivate();
    _bagToucher->Get<Collider>()->SetEnabled(false);
    _leafDragger->Show();
    _leafSpriteRenderer->SetEnabled(true);
    _leafSpriteRenderer->color = Color::White().WithAlpha(0);
    co_await Fade(_leafSpriteRenderer, 1, 0.25f);
    co_await Delay(0.5f);
    auto sway = LocalMoveBy(_leafDragger, Vec3{0.25f, 0, 0}, 0.1f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(kForever, LoopType::Yoyo);
    co_await LocalMoveBy(_leafDragger, Vec3{0, -1, 0}, 0.5f);
    sway.Kill();
    _leafDragger->UpdateAutoResetPosition();
  }

  void OnAnyPotionInfoSnapped(int potion, const Ref<TriggerEmitter>& target) {
    if (target->Get<Collider>()->HasTag(Tags::CUSTOM_TAG_1))
      StartRoutine(SuccessCoroutine(potion));
    else
      StartRoutine(FailCoroutine(potion));
  }

  // Tipped over the frog, the potion pours out. Held to the witch's lips from in front of her face,
  // it tips the other way, towards her, and runs into her mouth with no stream down her front.
  Routine LiquidPourCoroutine(int index, bool pours) {
    const auto& potion = _potionInfos[index];
    co_await LocalRotate(potion.VisualsTransform, pours ? kPouredAngle : -kPouredAngle,
                         kPourDegreesPerSecond, Turn::Beyond360)
        .SetSpeedBased();
    potion.LiquidSpriteRenderer->SetEnabled(pours);
    potion.LiquidSpriteRenderer->color = Color::White().WithAlpha(0);
    co_await Fade(potion.LiquidSpriteRenderer, 1, 0.25f);
    co_await Delay(0.25f);
    co_await Sequence()
        .Append(Fade(potion.FullBottleSpriteRenderer, 0, 0.5f))
        .Join(Fade(potion.LiquidSpriteRenderer, 0, 0.5f));
  }

  Routine SuccessCoroutine(int index) {
    const auto& potion = _potionInfos[index];
    DisableInputs();
    Play(waterSpillSFX);
    co_await LiquidPourCoroutine(index, true);
    co_await Delay(0.25f);
    Play(waterSpillSFX);
    _puffEffectSpriteRenderer->SetEnabled(true);
    _frogCollider->GetObject()->Hide();
    ScaleTo(_puffEffectSpriteRenderer, 0.64f, 1);
    co_await Delay(0.5f);
    co_await Fade(_puffEffectSpriteRenderer, 0, 0.5f);
    co_await Delay(
        _witchAnimatorController->PlayAnimationAndGetLength(WITCH_HOLDS_BOTTLE_ANIM_STATE));
    // The stage and the potions' holders stand at the origin, unscaled, so the hand's place in the
    // world is the potion's local place as well.
    const Vec3 angles = _bottleTransform->Parent()->Angles();
    co_await Sequence()
        .Append(LocalMove(potion.Snapper, _bottleTransform->Position(), 0.5f))
        .Join(ScaleTo(potion.VisualsTransform, 0.76f, 0.5f))
        .Join(Rotate(potion.VisualsTransform, angles, 0.5f, Turn::Beyond360));
    potion.Snapper->Hide();
    _bottleTransform->Show();
    Complete(1);
  }

  Routine FailCoroutine(int index) {
    const auto& potion = _potionInfos[index];
    DisableInputs();
    if (!_isWitchHatSnapped) _frogCollider->GetObject()->Hide();
    StartRoutine(LiquidPourCoroutine(index, false));
    Play(slurpSFX);
    co_await Delay(_witchAnimatorController->PlayAnimationAndGetLength(WITCH_DRINKS_ANIM_STATE));
    co_await Fade(potion.EmptyBottleSpriteRenderer, 0, 0.5f);
    Play(angryBabbleSFX);
    co_await Shake(_witchAnimatorController, 0.5f, 0.2f,
                   {.vibrato = 50, .randomness = 90, .fadeOut = true});
    co_await Delay(0.25f);
    Play(acidMeltSFX);
    const float melt = _witchAnimatorController->PlayAnimationAndGetLength(WITCH_MELTS_ANIM_STATE);
    // Her hat, if she wore it, sinks with her onto the puddle.
    if (_isWitchHatSnapped) {
      const auto hat = _witchHatSnapper->GetObject();
      hat->SetParent(GetObject());
      MoveY(hat, _witchAnimatorController->Position().y, melt).SetEase(Ease::InQuad);
    }
    co_await Delay(melt);
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level117Stage1);

}  // namespace pondero
