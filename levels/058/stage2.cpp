#include <algorithm>

#include "levels/kit/stage.h"

namespace pondero {

// Brock may lift the barbell only once he is warm, and Hazel's fur coat warms him in three seconds.
class Level58Stage2 : public Stage {
  // He starts out frozen, blue and shivering.
  static constexpr auto BROCK_IDLE_ANIM_STATE = "BrockCold";
  static constexpr auto BROCK_WARMUP_ANIM_STATE = "BrockWarmup";
  static constexpr auto BROCK_HOT_ANIM_STATE = "BrockHot";
  static constexpr auto BROCK_HOLDING_ANIM_STATE = "BrockHolding";
  static constexpr auto BROCK_HOLDING_IDLE_ANIM_STATE = "BrockHoldingIdle";
  static constexpr auto BROCK_FAILS_ANIM_STATE = "BrockFails";
  static constexpr auto BROCK_FAILS_COAT_ANIM_STATE = "BrockFailsCoat";
  static constexpr auto BROCK_HAPPY_ANIM_STATE = "BrockHappy";
  static constexpr auto HAZEL_FUR_ANIM_STATE = "HazelInFur";
  static constexpr auto HAZEL_SURPRISED2_ANIM_STATE = "HazelSurprised2";
  static constexpr auto HAZEL_IDLE_ANIM_STATE = "HazelIdleNoBag";
  static constexpr auto HAZEL_CLAP_ANIM_STATE = "HazelClaps";
  // The barbell over his head reaches a unit to each side of him.
  static constexpr float kLiftMostRight = -0.3f;

  Ref<Character> brockAnimatorController, hazelAnimatorController;
  Ref<Object> brock, hazelCoat, barbell, barbellOnArm;
  Ref<Dragger> hazelCoatDragger, brockDragger, dunbbellDragger, barbellDragger;
  Ref<Snapper> hazelCoatSnapper;
  Ref<TriggerEmitter> brockCoatTriggerEmitter, barbellTriggerEmitter;
  Sound fallShortSFX, struggleStumbleSFX, clothRustleSFX, reliefSighSFX, struggle2SFX, yeahCoolSFX;
  FIELDS(Stage, brockAnimatorController, hazelAnimatorController, brock, hazelCoat, barbell,
         barbellOnArm, hazelCoatDragger, brockDragger, dunbbellDragger, barbellDragger,
         hazelCoatSnapper, brockCoatTriggerEmitter, barbellTriggerEmitter, fallShortSFX,
         struggleStumbleSFX, clothRustleSFX, reliefSighSFX, struggle2SFX, yeahCoolSFX)

  List<Ref<Sprite>> _hazelCoatSpriteRenderers;
  std::vector<int> _hazelCoatOrders;  // as on her, before it is taken
  bool _isCoatRemoved = false, _isCoatWorn = false, _isWarmedUp = false;
  RoutineHandle _coatCoroutine;

  void Prepare() override {
    _hazelCoatSpriteRenderers = hazelCoat->GetAllInChildren<Sprite>();
    _hazelCoatOrders.clear();
    for (const auto& sprite : _hazelCoatSpriteRenderers) _hazelCoatOrders.push_back(sprite->order);
    hazelCoat->Show();
    brockCoatTriggerEmitter->Hide();
    brockAnimatorController->PlayAnimation(BROCK_IDLE_ANIM_STATE);
    hazelAnimatorController->PlayAnimation(HAZEL_FUR_ANIM_STATE);
  }

  void Setup() override {
    _isCoatRemoved = _isCoatWorn = _isWarmedUp = false;
    _coatCoroutine = {};
    barbellDragger->Activate();
    dunbbellDragger->Activate();
    // The coat shows on her from the start, so that it reads as a coat and not as trim.
    ShowCoat(true);
    On(hazelCoatDragger->onDragStarted, [this] {
      brockCoatTriggerEmitter->Show();
      if (std::exchange(_isCoatRemoved, true)) return;
      ShowCoat(true);
      hazelAnimatorController->PlayAnimation(HAZEL_IDLE_ANIM_STATE);
    });
    On(hazelCoatDragger->onDragEnded, [this] {
      brockCoatTriggerEmitter->Hide();
      for (const auto& sprite : _hazelCoatSpriteRenderers) sprite->order = 50;
    });
    // Back on her, the coat is hers again as before it was taken: her look in it, and its place
    // among what is drawn, so that the next take gives it up again.
    On(hazelCoatDragger->onPositionReset, [this] {
      if (_isCoatWorn || !std::exchange(_isCoatRemoved, false)) return;
      for (size_t at = 0; at < _hazelCoatSpriteRenderers.size(); ++at)
        _hazelCoatSpriteRenderers[at]->order = _hazelCoatOrders[at];
      hazelAnimatorController->PlayAnimation(HAZEL_FUR_ANIM_STATE);
    });
    On(hazelCoatSnapper->onSnapped, [this](Ref<TriggerEmitter> to) {
      if (to == brockCoatTriggerEmitter && !_isCoatWorn) _coatCoroutine = StartRoutine(WarmUp());
    });
    On(barbellTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() != brockDragger->GetObject()) return;
      _isWarmedUp ? StartRoutine(Lift()) : StartRoutine(Fail());
    });
  }

  void ShowCoat(bool shown) {
    for (const auto& sprite : _hazelCoatSpriteRenderers) sprite->SetEnabled(shown);
  }

  Routine WarmUp() {
    _isCoatWorn = true;
    hazelCoat->Hide();
    hazelCoatDragger->Deactivate();
    brockCoatTriggerEmitter->Hide();
    Play(clothRustleSFX);
    brockAnimatorController->PlayAnimation(BROCK_WARMUP_ANIM_STATE);
    hazelAnimatorController->PlayAnimation(HAZEL_IDLE_ANIM_STATE);
    co_await Delay(3);
    _isWarmedUp = true;
    Play(reliefSighSFX);
    brockAnimatorController->PlayAnimation(BROCK_HOT_ANIM_STATE);
  }

  // Wherever he was brought to the barbell, he lifts it on the floor left of Hazel: brought at
  // its far end, he would stand behind her with its end beyond the card.
  void StepUpToTheBarbell() {
    const Vec3 at = brock->Position();
    Move(brock, Vec3{std::min(at.x, kLiftMostRight), std::clamp(at.y, -3.0f, -2.35f), at.z}, 0.2f);
  }

  Routine Lift() {
    brockDragger->Deactivate();
    StepUpToTheBarbell();
    barbellTriggerEmitter->Deactivate();
    barbell->Hide();
    barbellOnArm->Show();
    brockAnimatorController->PlayAnimation(BROCK_HOLDING_ANIM_STATE);
    Play(struggle2SFX);
    co_await Delay(0.5f);
    hazelAnimatorController->PlayAnimation(HAZEL_SURPRISED2_ANIM_STATE);
    co_await Delay(1);
    brockAnimatorController->PlayAnimation(BROCK_HOLDING_IDLE_ANIM_STATE);
    co_await Delay(1.5f);
    hazelAnimatorController->PlayAnimation(HAZEL_CLAP_ANIM_STATE);
    Play(yeahCoolSFX);
    co_await Delay(0.5f);
    // He keeps it up over his head, beaming.
    brockAnimatorController->PlayAnimation(BROCK_HAPPY_ANIM_STATE);
    brock->SetAngles({0, 180, 0});
    Complete(2);
  }

  Routine Fail() {
    _coatCoroutine.Stop();
    _coatCoroutine = {};
    brockDragger->Deactivate();
    StepUpToTheBarbell();
    barbellTriggerEmitter->Deactivate();
    barbellOnArm->Show();
    barbell->Hide();
    Play(fallShortSFX);
    Play(struggleStumbleSFX);
    co_await Delay(0.2f);
    brockAnimatorController->PlayAnimation(_isCoatWorn ? BROCK_FAILS_COAT_ANIM_STATE
                                                       : BROCK_FAILS_ANIM_STATE);
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level58Stage2);

}  // namespace pondero
