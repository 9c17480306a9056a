/*
 * Two draggers act on a dirty table, and a flag decides what the cloth does. The spray's trigger
 * starts a sequence that wets the dust, reveals the stains and sets _isTableSprayed. After that,
 * each piece the dragged cloth enters is removed and counted down, and the last one starts the
 * winning sequence. If the cloth touches dirt before the flag is set, the dust scatters and the
 * stage ends in a mistake.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A dry cloth only scatters the dust. Spray the table first, then wipe.
class Level156Stage1 : public Stage {
  // These tags pick out which colliders a trigger answers to, so they must match the tags on the
  // stage's objects.
  static constexpr auto kTable = "CustomTag1", kDust = "CustomTag2", kStain = "CustomTag3",
                        kCloth = "CustomTag4";
  // Shared by the flying dust and the wait in the losing sequence, so that both end together.
  static constexpr float kScatterTime = 0.55f;

  Ref<Dragger> _sprayDragger, _clothDragger;
  Ref<TriggerEmitter> _sprayTriggerEmitter, _clothTriggerEmitter;
  Ref<Object> _sprayPourPoint, _clothWipePoint, _sparkles, _sprayWater;
  List<Ref<Sprite>> _dustRenderers;
  List<Ref<Object>> _dirtStains, _dustScatterCopies;
  Picture _dustWetSprite;
  Sound sprayBottleSFX, rubTickleClothPolishWipeSFX, sniffSneezeSFX, sparklesSFX;
  FIELDS(Stage, _sprayDragger, _clothDragger, _sprayTriggerEmitter, _clothTriggerEmitter,
         _sprayPourPoint, _clothWipePoint, _sparkles, _sprayWater, _dustRenderers, _dirtStains,
         _dustScatterCopies, _dustWetSprite, sprayBottleSFX, rubTickleClothPolishWipeSFX,
         sniffSneezeSFX, sparklesSFX)

  bool _isTableSprayed = false;
  int _dustRemaining = 0;

  void Setup() override {
    // Let go where nothing takes it, the spray wags on its way home. The cloth wipes as it
    // passes, and goes home when let go.
    RefuseWhenDroppedInVain(*this, _sprayDragger);
    // Stains count from the start, although spraying is what shows them. With 3 dust sprites and 2
    // stains, five wipes are needed.
    _dustRemaining = static_cast<int>(_dustRenderers.size() + _dirtStains.size());
    OnEnter(_sprayTriggerEmitter, kTable, [this] {
      if (_sprayDragger->IsDragging()) StartRoutine(SpraySequence());
    });
    // Sprayed, the cloth only gets a wet puff: the water is for the table.
    OnEnter(_sprayTriggerEmitter, kCloth, [this] {
      if (!_sprayDragger->IsDragging()) return;
      Play(sprayBottleSFX);
      PunchScale(_clothDragger, 0.12f, 0.4f);
    });
    // Dust and stains share one handler, and so one countdown.
    for (const auto dirt : {kDust, kStain})
      OnEnter(_clothTriggerEmitter, dirt, [this](auto piece) { OnClothTriggerEnter(piece); });
  }

  Routine SpraySequence() {
    // The guid names this block on the inputs. It must be handed to EnableInputs at the end, or
    // the player could not go on to wipe.
    const Guid block = DisableInputs();
    _sprayDragger->Deactivate();
    co_await Move(_sprayDragger, _sprayPourPoint, 0.1f).SetEase(Ease::InQuad);
    co_await Rotate(_sprayDragger, _sprayPourPoint, 0.3f);
    Play(sprayBottleSFX);
    _sprayWater->Show();
    // From makes 0 the starting size, so the water grows out of nothing to its own scale.
    co_await ScaleTo(_sprayWater, 0, 0.3f).From().SetEase(Ease::OutBack);
    for (const auto& dust : _dustRenderers) dust->image = _dustWetSprite;
    for (const auto& stain : _dirtStains) stain->Show();
    co_await Delay(0.3f);
    _sprayWater->Hide();
    _sprayDragger->SetAngle(0);
    _sprayDragger->ResetPosition();
    // Set just before the inputs come back, so the first wipe the player can make after spraying
    // already counts as wet.
    _isTableSprayed = true;
    EnableInputs(block);
  }

  void OnClothTriggerEnter(Ref<Collider> piece) {
    if (!_clothDragger->IsDragging()) return;
    if (!_isTableSprayed) {
      StartRoutine(DryClothScatterMistakeSequence());
      return;
    }
    Play(rubTickleClothPolishWipeSFX);
    // The collider goes off before the piece starts to shrink. Otherwise the cloth could enter it
    // again within those 0.15 seconds and lower the count twice.
    piece->SetEnabled(false);
    ScaleTo(piece, 0, 0.15f).SetEase(Ease::InBack).OnComplete([piece] { piece->Hide(); });
    if (--_dustRemaining <= 0) StartRoutine(SuccessSequence());
  }

  Routine DryClothScatterMistakeSequence() {
    // The guid is not kept, as this ending does not give the inputs back itself.
    DisableInputs();
    _clothDragger->Deactivate();
    co_await Move(_clothDragger, _clothWipePoint, 0.2f);
    // Read after the move, so the swing is centred on the wiping point. From x = 1 the cloth goes
    // to 0.65, 1.35 and back to 1; the middle stroke is twice as long and gets twice the time. The
    // 0.48 seconds in all fit within the 0.55 waited below.
    const float x = _clothDragger->Position().x;
    Sequence()
        .Append(MoveX(_clothDragger, x - 0.35f, 0.12f).SetEase(Ease::InOutSine))
        .Append(MoveX(_clothDragger, x + 0.35f, 0.24f).SetEase(Ease::InOutSine))
        .Append(MoveX(_clothDragger, x, 0.12f).SetEase(Ease::InOutSine));
    ScatterDust();
    co_await Delay(kScatterTime);
    _clothDragger->ResetPosition();
    Mistake(0, 0.5f);
  }

  void ScatterDust() {
    Play(sniffSneezeSFX);
    for (const auto& dust : _dustRenderers) {
      // A random length makes the dust settle unevenly, yet never later than the scatter time.
      const float duration = Random::Range(0.f, kScatterTime);
      Shake(dust, duration, 0.05f);
      ShakeRotation(dust, duration, 10);
    }
    for (const auto& copy : _dustScatterCopies) {
      copy->Show();
      // The copies drift to either side but always downwards, by 1.5 to 2 units.
      MoveBy(copy, {Random::Range(-2.f, 2.f), Random::Range(-2.f, -1.5f)}, kScatterTime);
      Rotate(copy, Random::Range(-35.f, 35.f), kScatterTime);
    }
  }

  Routine SuccessSequence() {
    DisableInputs();
    _clothDragger->Deactivate();
    _clothDragger->ResetPosition();
    Play(sparklesSFX);
    _sparkles->Show();
    // This loop never ends, so it must not be awaited; the wait below sets the pace instead.
    LocalMoveBy(_sparkles, {0, 0.2f}, 1)
        .SetEase(Ease::InOutSine)
        .SetLoops(kForever, LoopType::Yoyo);
    co_await Delay(0.5f);
    Complete(0.2f);
  }
};

REGISTER_COMPONENT(Level156Stage1);

}  // namespace pondero
