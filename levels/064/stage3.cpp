#include "levels/064/wolf_stage.h"

namespace pondero {

// A tapped star falls and burns where it lands, for a moment. The wood held in that fire catches,
// and the burning torch sends the wolf away. Let every star burn out, and the night stays dark.
class Level64Stage3 : public Level64Stage {
  static constexpr auto BOY_TORCH_HIGH_ANIM_STATE = "BorisTorchHigh";
  static constexpr auto kWood = "CustomTag3", kTorch = "CustomTag4";

 public:
  struct StarInfo {
    Ref<pondero::Toucher> Toucher;
    Ref<Object> StarVisual;
    Ref<TriggerEmitter> StarFireTriggerEmitter;
    Ref<Object> MoveAnimationTarget;
    // The streak it trails across the sky, gone once it has landed.
    OptionalRef<Object> Trail;
    RECORD_FIELDS(Toucher, StarVisual, StarFireTriggerEmitter, MoveAnimationTarget, Trail)
  };

 private:
  Ref<TriggerEmitter> _boyDropPointTriggerEmitter;
  Ref<Object> _fire, _torchPlanted;
  List<StarInfo> _starInfos;
  Sound starShootSFX = "23_2_Sparkles", torchIgniteSFX = "4_1_Ignite_Fire_Start";
  FIELDS(Level64Stage, _boyDropPointTriggerEmitter, _fire, _torchPlanted, _starInfos, starShootSFX,
         torchIgniteSFX)

  // The stars that have fallen and burnt out where they lay.
  List<Ref<Object>> _landedStars;
  bool _isWoodIgnited = false;
  int _missedStarFiresCount = 0;

  static Ref<Object> FireOf(const StarInfo& star) { return star.StarFireTriggerEmitter->Parent(); }

  void Prepare() override {
    Level64Stage::Prepare();
    _fire->Hide();
    for (const auto& star : _starInfos) FireOf(star)->Hide();
  }

  void Setup() override {
    Play(stageStartSFX);
    On(_wolfTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { StartRoutine(WolfHandler(other)); });
    On(_boyDropPointTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { PageSideCheck(other, true); });
    for (const auto& star : _starInfos) {
      On(star.Toucher->onPress, [this, star] { Shoot(star); });
      On(star.StarFireTriggerEmitter->onTriggerStay2D,
         [this](Ref<Collider> other) { LightWood(other); });
    }
  }

  void Shoot(const StarInfo& star) {
    star.Toucher->Deactivate();
    Play(starShootSFX);
    const Ref<Object> fire = FireOf(star);
    Sequence()
        .Append(LocalMove(star.StarVisual, star.MoveAnimationTarget->LocalPosition(), 1))
        .Call([this, fire, visual = star.StarVisual, trail = star.Trail] {
          _landedStars.push_back(visual);
          fire->Show();
          if (trail) trail->Hide();
        })
        .Append(Fade(fire->Get<Sprite>(), 0, 1.5f))
        .OnComplete([this, fire] {
          fire->Hide();
          if (_isWoodIgnited) return;
          if (++_missedStarFiresCount == int(_starInfos.size())) Mistake(1, 0.5f);
        });
  }

  void LightWood(const Ref<Collider>& other) {
    if (!other->HasTag(kWood)) return;
    const auto dragger = other->GetInChildren<Dragger>();
    if (!dragger || !dragger->IsDragging()) return;
    for (const auto& star : _starInfos) {
      star.Toucher->Deactivate();
      star.StarFireTriggerEmitter->Deactivate();
    }
    _fire->Show();
    Rotate(_fire->Parent(), Vec3{0, 0, 338}, 0.2f);
    Play(torchIgniteSFX);
    _isWoodIgnited = true;
  }

  // Thrust at the wolf, the torch is held there while he shivers; once he has run, the burning wood
  // goes back up into Boris's raised hand: it is what sent the wolf away. No callback on this
  // sequence, as deciding the stage ends those that another course of events set going.
  void PlantTorch() {
    const Ref<Object> wood = _fire->Parent();
    if (const auto dragger = wood->Get<Dragger>()) dragger->Deactivate();
    KillTweens(wood);
    for (const auto& star : _landedStars) FadeAll(star, 0, 0.5f);
    Sequence()
        .Wait(1.1f)
        .Append(Move(wood, _torchPlanted, 0.5f))
        .Join(Rotate(wood, _torchPlanted->Angles(), 0.5f))
        .Join(ScaleTo(wood, _torchPlanted, 0.5f))
        // The flame still burns upward, and flares as he holds it high.
        .Join(LocalRotate(_fire, -_torchPlanted->Angles(), 0.5f))
        .Join(ScaleTo(_fire, 1.4f, 0.5f));
  }

  Routine WolfHandler(Ref<Collider> other) {
    if (other->HasTag(kTorch) && _isWoodIgnited) {
      PlantTorch();
      WolfFlight(BOY_TORCH_HIGH_ANIM_STATE);
      co_return;
    }
    WolfCheck(other);
  }
};

REGISTER_COMPONENT(Level64Stage3);

}  // namespace pondero
