/*
 * Steps through a list of ingredients with one entry open at a time. Prepare opens the first, each
 * snap starts AnyItemSnappedCoroutine, and an entry that reaches its count closes itself and opens
 * the next. A snap on a closed entry leads to Explode, and the last entry's full count leads to
 * Succeed. The boiling loop runs from Setup until one of those ends, or until the stage is
 * deactivated.
 */
#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "levels/kit/blast.h"
#include "levels/kit/stage.h"

namespace pondero {

// The brew takes its ingredients in the recipe's order, each exactly as many times as it says. One
// out of turn, or one too many, blows the cauldron up.
class Level117Stage3 : public Stage {
 public:
  // The two members in RECORD_FIELDS describe the recipe; the two after them hold the progress
  // made during play.
  struct ItemInfo {
    Ref<Snapper> Snapper;
    int ExpectedItemCount = 0;
    RECORD_FIELDS(Snapper, ExpectedItemCount)

    bool CanItemBeSnapped = false;
    int UsedItemCount = 0;
  };

 private:
  static constexpr const char* WITCH_IDLE_ANIM_STATE = "WitchIdle";
  static constexpr const char* WITCH_HAPPY_ANIM_STATE = "WitchHappy";
  static constexpr const char* WITCH_FAIL_ANIM_STATE = "WitchFail";
  static constexpr int kFadeOutOrder = 200;

  Sound soupBoilLoopSFX, splashSFX, explosionSFX, witchLaughSFX;
  Ref<Character> _witchAnimationController;
  Ref<Sprite> _cauldronPinkLiquidSpriteRenderer, _explosionEffectSpriteRenderer;
  Ref<ParticleSystem> _bubblesParticleSystem, _bubblesBurstParticleSystem;
  Ref<Object> _container;
  List<Ref<Sprite>> _explodedCauldronSpriteRenderers;
  List<ItemInfo> _itemInfos;
  FIELDS(Stage, soupBoilLoopSFX, splashSFX, explosionSFX, witchLaughSFX, _witchAnimationController,
         _cauldronPinkLiquidSpriteRenderer, _explosionEffectSpriteRenderer, _bubblesParticleSystem,
         _bubblesBurstParticleSystem, _container, _explodedCauldronSpriteRenderers, _itemInfos)

  int _currentItemIndex = 0;
  // Kept so that Explode, Succeed and OnDeactivate can each stop the loop that Setup started.
  SoundHandle _boilSound;

  void Prepare() override {
    // The recipe starts at entry 0, so the list must hold at least one ingredient.
    _itemInfos[0].CanItemBeSnapped = true;
    for (const auto& piece : _explodedCauldronSpriteRenderers) piece->SetEnabled(false);
    _cauldronPinkLiquidSpriteRenderer->SetEnabled(false);
    // Transparent as well as disabled, so that Succeed can enable it unseen and then fade it in.
    _cauldronPinkLiquidSpriteRenderer->color = Color::White().WithAlpha(0);
    _explosionEffectSpriteRenderer->SetEnabled(false);
    _witchAnimationController->PlayAnimation(WITCH_IDLE_ANIM_STATE);
  }

  void Setup() override {
    _boilSound = Play(soupBoilLoopSFX);
    // The index is captured by value: each handler keeps its own entry after the loop variable is
    // gone.
    for (int i = 0; i < std::ssize(_itemInfos); ++i)
      On(_itemInfos[i].Snapper->onSnapped, [this, i] { OnAnyItemSnapped(i); });
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    StopBoilSound();
  }

  void StopBoilSound() {
    if (_boilSound.IsPlaying()) _boilSound.Stop();
    // Emptied so that a later call, such as the one from OnDeactivate after an explosion, does not
    // go back to the old sound.
    _boilSound = {};
  }

  // A copy of the ingredient sinks where it was let go, seen only within the cauldron's mouth,
  // while the ingredient itself springs back to be used again.
  void SpawnItemFadeOutEffect(const ItemInfo& item) {
    const auto source = item.Snapper->GetObject();
    const auto copy = Object::Create(source->Name() + "_FadeOut");
    copy->SetParent(GetObject());
    copy->SetPosition(source->Position());
    // The scale is read from the first child, so an ingredient must have one. The copy has a
    // single level, with its sprite directly on it.
    copy->SetScale(source->Child(0)->Scale());
    const auto sprite = copy->Add<Sprite>();
    const auto look = source->GetInChildren<Sprite>();
    sprite->image = look->image;
    sprite->size = look->size;
    sprite->order = kFadeOutOrder;
    sprite->mask = MaskInteraction::Inside;
    // The callback holds the copy by value and destroys it when the 0.5 s fade ends, so copies do
    // not pile up under the stage.
    Fade(sprite, 0, 0.5f).OnComplete([copy] { Destroy(copy); });
  }

  void OnAnyItemSnapped(int index) { StartRoutine(AnyItemSnappedCoroutine(index)); }

  Routine AnyItemSnappedCoroutine(int index) {
    auto& item = _itemInfos[index];
    // Comes before the reset below, since the copy takes its place from where the ingredient is
    // now.
    SpawnItemFadeOutEffect(item);
    const auto dragger = item.Snapper->GetDragger();
    dragger->CancelDrag(false);
    dragger->ResetPosition(false, true);
    Play(splashSFX);
    _bubblesBurstParticleSystem->Play();
    // This catches an ingredient not yet reached and one already used up. With an
    // ExpectedItemCount of 2, the second drop closes the entry, and a third lands here. Inputs go
    // off before the delay, so nothing more can be dropped in while it runs.
    if (!item.CanItemBeSnapped) {
      DisableInputs();
      co_await Delay(1);
      co_await Explode();
      co_return;
    }
    ++item.UsedItemCount;
    if (item.UsedItemCount != item.ExpectedItemCount) co_return;
    // Tested before the index moves, so the index stays within the list: with four entries,
    // finishing entry 3 succeeds. That last entry keeps its flag, but Succeed disables the inputs
    // as its first step.
    if (_currentItemIndex >= std::ssize(_itemInfos) - 1) {
      co_await Succeed();
      co_return;
    }
    item.CanItemBeSnapped = false;
    ++_currentItemIndex;
    _itemInfos[_currentItemIndex].CanItemBeSnapped = true;
  }

  Routine Explode() {
    _bubblesParticleSystem->Stop();
    StopBoilSound();
    _witchAnimationController->PlayAnimation(WITCH_FAIL_ANIM_STATE);
    // Not awaited, so the shaking goes on while the blast below plays.
    Shake(_container, 1, 0.2f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    Play(explosionSFX);
    co_await BlowUp(*this, {.flash = _explosionEffectSpriteRenderer,
                            .holder = _explosionEffectSpriteRenderer->Parent(),
                            .atPeak = [this] {
                              for (const auto& piece : _explodedCauldronSpriteRenderers)
                                piece->SetEnabled(true);
                            }});
    Mistake(0, 0.5f);
  }

  Routine Succeed() {
    DisableInputs();
    _bubblesParticleSystem->Stop();
    StopBoilSound();
    // Longer than the 0.5 s fade of the last ingredient's copy, which is therefore gone before the
    // liquid changes colour.
    co_await Delay(1.5f);
    _cauldronPinkLiquidSpriteRenderer->SetEnabled(true);
    co_await Fade(_cauldronPinkLiquidSpriteRenderer, 1, 1);
    Play(witchLaughSFX);
    _witchAnimationController->PlayAnimation(WITCH_HAPPY_ANIM_STATE);
    Complete(1);
  }
};

REGISTER_COMPONENT(Level117Stage3);

}  // namespace pondero
