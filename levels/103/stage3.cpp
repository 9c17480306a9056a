/*
 * Plays a stage whose outcome is settled at the moment a cloud snaps into place. Snapping the
 * glove only sets a flag and swaps sprites; snapping either cloud starts one shared coroutine,
 * which tests a hit point against the two bodies, turns the struck ones to skeletons, waits out
 * the flash and then reports success or a mistake. The glove therefore counts only if it was put
 * on before the cloud snapped.
 */
#include "levels/103/lightning.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bully holds the woman by the hand, so lightning that strikes him runs on into her, unless
// she wears the rubber glove. Either storm cloud brings the lightning.
class Level103Stage3 : public Stage {
  static constexpr auto MAN_IDLE_2_ANIM_STATE = "ManIdle2", WOMAN_IDLE_3_ANIM_STATE = "WomanIdle3",
                        WOMAN_HAPPY_ANIM_STATE = "WomanHappy",
                        SKELETON_MAN_IDLE_ANIM_STATE = "SkeletonIdle",
                        SKELETON_WOMAN_IDLE_ANIM_STATE = "SkeletonWomanIdle";

  Sound glovePopSFX, lightningSFX, happyLaughSFX;
  Ref<Character> _manAnimatorController, _womanAnimatorController, _manSkeletonAnimatorController,
      _womanSkeletonAnimatorController;
  Ref<Object> _lightningEffect;
  Ref<Light2D> _globalLight, _lightningLight;
  Ref<Object> _lightningHitPoint;
  Ref<Snapper> _cloudLeftSnapper, _cloudRightSnapper, _gloveSnapper;
  Ref<Sprite> _gloveSpriteRenderer;
  Ref<Collider> _manCollider, _womanCollider;
  FIELDS(Stage, glovePopSFX, lightningSFX, happyLaughSFX, _manAnimatorController,
         _womanAnimatorController, _manSkeletonAnimatorController, _womanSkeletonAnimatorController,
         _lightningEffect, _globalLight, _lightningLight, _lightningHitPoint, _cloudLeftSnapper,
         _cloudRightSnapper, _gloveSnapper, _gloveSpriteRenderer, _manCollider, _womanCollider)

  bool _isGloveWorn = false;

  void Prepare() override {
    _lightningEffect->Hide();
    _lightningLight->SetEnabled(false);
    _gloveSpriteRenderer->SetEnabled(false);
    _manSkeletonAnimatorController->GetObject()->Hide();
    _womanSkeletonAnimatorController->GetObject()->Hide();
    _manAnimatorController->PlayAnimation(MAN_IDLE_2_ANIM_STATE);
    _womanAnimatorController->PlayAnimation(WOMAN_IDLE_3_ANIM_STATE);
  }

  void Setup() override {
    On(_gloveSnapper->onSnapped, [this] { OnGloveSnapped(); });
    On(_cloudLeftSnapper->onSnapped, [this] { OnAnyCloudSnapped(); });
    On(_cloudRightSnapper->onSnapped, [this] { OnAnyCloudSnapped(); });
    for (const auto& snapper : {_gloveSnapper, _cloudLeftSnapper, _cloudRightSnapper})
      RefuseWhenDroppedInVain(*this, snapper->GetDragger());
  }

  void OnAnyCloudSnapped() { StartRoutine(AnyCloudSnapped()); }

  // The glove that is dragged and the glove that is worn are separate: the first is hidden here,
  // and the sprite switched off in Prepare appears instead.
  void OnGloveSnapped() {
    _gloveSnapper->GetObject()->Hide();
    _gloveSpriteRenderer->SetEnabled(true);
    Play(glovePopSFX);
    _isGloveWorn = true;
  }

  // Hiding the body matters beyond looks: the check for the laugh reads which bodies are still
  // active.
  static void TurnToSkeleton(const Ref<Character>& body, const Ref<Character>& skeleton,
                             std::string_view idle) {
    body->GetObject()->Hide();
    skeleton->GetObject()->Show();
    skeleton->PlayAnimation(idle);
  }

  Routine AnyCloudSnapped() {
    DisableInputs();
    // Both clouds are stopped, whichever one snapped, since either would start this routine again.
    _cloudLeftSnapper->GetDragger()->Deactivate();
    _cloudRightSnapper->GetDragger()->Deactivate();
    _lightningEffect->Show();
    Play(lightningSFX);
    bool succeeded = false;
    const Vec2 hit = _lightningHitPoint->Position().XY();
    // Struck, the woman goes first; through the hand he holds, the current reaches the other one
    // unless she wears the glove.
    const auto man = [this] {
      TurnToSkeleton(_manAnimatorController, _manSkeletonAnimatorController,
                     SKELETON_MAN_IDLE_ANIM_STATE);
    };
    const auto woman = [this] {
      TurnToSkeleton(_womanAnimatorController, _womanSkeletonAnimatorController,
                     SKELETON_WOMAN_IDLE_ANIM_STATE);
    };
    // Her collider is tested first, so a point inside both counts as hitting her. That is a
    // mistake even with the glove on, which then only spares him. A point inside neither changes
    // nobody and is a mistake too.
    if (_womanCollider->OverlapPoint(hit)) {
      woman();
      if (!_isGloveWorn) man();
    } else if (_manCollider->OverlapPoint(hit)) {
      man();
      if (_isGloveWorn) {
        succeeded = true;
      } else {
        woman();
      }
    }
    // True only when he was struck and the glove kept her whole, so she laughs as the flash
    // begins.
    if (!_manAnimatorController->IsActiveInHierarchy() &&
        _womanAnimatorController->IsActiveInHierarchy())
      Play(happyLaughSFX);
    co_await Level103Flash(_globalLight, _lightningLight);
    _lightningEffect->Hide();
    // Her happy animation and the result wait until the flash has ended.
    if (succeeded) {
      _womanAnimatorController->PlayAnimation(WOMAN_HAPPY_ANIM_STATE);
      Complete(1);
    } else {
      Mistake(0, 1);
    }
  }
};

REGISTER_COMPONENT(Level103Stage3);

}  // namespace pondero
