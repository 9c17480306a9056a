#include "levels/086/glass_stage.h"

namespace pondero {

// Break every windowpane of the dark shed. The lit flashlight finds the panes that hide in the
// dark, and the fish tank too: that is glass, but no windowpane.
class Level86Stage3 : public Level86GlassStage {
 public:
  struct GlassInfo : Level86HiddenPane {
    RECORD_FIELDS(TriggerEmitter, _glassRegular, _glassBroken, _isVisible)

    List<Ref<Sprite>> _regularGlassSpriteRenderers;

    void Init() {
      ShowIntact(_isVisible);
      _regularGlassSpriteRenderers = SpritesOfIntact(!_isVisible);
    }
    // Lit twice before it shows, it starts over: the later fade wins.
    Routine MakeTheGlassVisibleCoroutine() {
      co_await FadeIntoSight();
      _isVisible = true;
    }
  };

 private:
  static constexpr auto kLargeGlassTag = "CustomTag2";

  Ref<Dragger> _flashlightDragger;
  Ref<TriggerEmitter> _flashlightTriggerEmitter;
  Ref<Sprite> _flashlightLightConeSpriteRenderer, _glassSpriteRenderer;
  Ref<Object> _glassBrokenPartsContainer;
  List<GlassInfo> _glassInfos;
  FIELDS(Level86GlassStage, _flashlightDragger, _flashlightTriggerEmitter,
         _flashlightLightConeSpriteRenderer, _glassSpriteRenderer, _glassBrokenPartsContainer,
         _glassInfos)

  bool _isGlassVisible = false;
  Tween _glassFade;

  void Prepare() override {
    for (auto& glass : _glassInfos) glass.Init();
    _flashlightLightConeSpriteRenderer->Hide();
    _glassBrokenPartsContainer->Hide();
    _glassSpriteRenderer->SetEnabled(false);
  }

  void Setup() override {
    On(_hammerTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHammerTriggerEnter2D(other); });
    On(_flashlightDragger->onDragStarted, [this] { OnFlashlightBeginDragging(); });
    On(_flashlightDragger->onDragEnded, [this] { OnFlashlightEndDragging(); });
    On(_flashlightTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnFlashlightTriggerEnter2D(other); });
  }

  void OnFlashlightBeginDragging() { _flashlightLightConeSpriteRenderer->Show(); }
  void OnFlashlightEndDragging() { _flashlightLightConeSpriteRenderer->Hide(); }

  void OnFlashlightTriggerEnter2D(const Ref<Collider>& other) {
    if (!_flashlightDragger->IsDragging()) return;
    if (!other->HasTag(kPaneTag) && !other->HasTag(kLargeGlassTag)) return;
    if (const auto glass = FindGlass(_glassInfos, other)) {
      if (_glassInfos[*glass].IsVisible()) return;
      Play(glassAppearSFX);
      StartRoutine(_glassInfos[*glass].MakeTheGlassVisibleCoroutine());
    } else if (!_isGlassVisible) {
      // The fish tank: lit again while it fades in, it fades in from the start.
      _glassSpriteRenderer->SetEnabled(true);
      Play(glassAppearSFX);
      _glassFade.Kill();
      _glassSpriteRenderer->color.a = 0;
      _glassFade =
          Fade(_glassSpriteRenderer, 1, 0.25f).OnComplete([this] { _isGlassVisible = true; });
    }
  }

  void OnHammerTriggerEnter2D(const Ref<Collider>& other) {
    if (IsSwungInto(other, kLargeGlassTag)) {
      // Unseen, the tank is not there for the hammer either.
      if (!_isGlassVisible) return;
      _glassSpriteRenderer->SetEnabled(false);
      _glassBrokenPartsContainer->Show();
      Mistake(1, 0.5f);
    } else if (IsSwungInto(other, kPaneTag)) {
      HitGlass(_glassInfos, other);
    }
  }
};

REGISTER_COMPONENT(Level86Stage3);

}  // namespace pondero
