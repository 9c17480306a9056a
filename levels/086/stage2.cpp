#include "levels/086/glass_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Break every pane. One is perfectly clear: a dark pane set behind it makes it show, like a
// mirror, and only then can it be broken.
class Level86Stage2 : public Level86GlassStage {
 public:
  struct GlassInfo : Level86Pane {
    OptionalRef<pondero::TriggerEmitter> _targetGlassToMakeBreakable;
    bool _isBreakable = true;
    RECORD_FIELDS(TriggerEmitter, _glassRegular, _glassBroken, _targetGlassToMakeBreakable,
                  _isBreakable)

    // Only a pane that can be moved has one.
    Ref<pondero::Snapper> Snapper;
    List<Ref<Sprite>> _regularGlassSpriteRenderers;

    bool IsBreakable() const { return _isBreakable; }
    bool CanBreakNow() const { return _isBreakable; }
    bool IsOnItsWay() const { return _isBreakable || _isOnItsWay; }

    // A pane that cannot be broken yet is there, but clear as air.
    void Init() {
      ShowIntact(true);
      _regularGlassSpriteRenderers = SpritesOfIntact(!_isBreakable);
      Snapper = TriggerEmitter->Get<pondero::Snapper>();
    }
    // A broken pane cannot be moved.
    void BrakeTheGlass() {
      Level86Pane::BrakeTheGlass();
      if (Snapper) Snapper->GetDragger()->Deactivate();
    }
    Routine ShowCoroutine() {
      co_await FadeIntoSight();
      _isBreakable = true;
    }
  };

 private:
  List<GlassInfo> _glassInfos;
  FIELDS(Level86GlassStage, _glassInfos)

  void Prepare() override {
    for (auto& glass : _glassInfos) glass.Init();
  }

  void Setup() override {
    for (int i = 0; i < _glassInfos.Count(); ++i) {
      if (const auto snapper = _glassInfos[i].Snapper) {
        On(snapper->onSnapped, [this, i] { OnAnyGlassSnapped(i); });
        // Let go anywhere but in its place, a loose pane wags on its way back.
        RefuseWhenDroppedInVain(*this, snapper->GetDragger());
      }
    }
    On(_hammerTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHammerTriggerEnter2D(other); });
  }

  void OnHammerTriggerEnter2D(const Ref<Collider>& other) {
    if (IsSwungInto(other, kPaneTag)) HitGlass(_glassInfos, other);
  }

  void OnAnyGlassSnapped(int glass) {
    Play(glassAppearSFX);
    MakeTargetGlassBreaklable(glass);
  }

  // The pane behind which the moved one now stands fades into sight.
  void MakeTargetGlassBreaklable(int glass) {
    if (const auto target =
            FindGlass(_glassInfos, _glassInfos[glass]._targetGlassToMakeBreakable)) {
      StartRoutine(_glassInfos[*target].ShowCoroutine());
    }
  }
};

REGISTER_COMPONENT(Level86Stage2);

}  // namespace pondero
