#pragma once

#include <optional>

#include "levels/kit/hammer.h"

namespace pondero {

// Level 86's stages all break panes with the hammer. Every pane of the stage must go, but some hide
// at first and another tool has to bring them out; breaking the last pane that can be broken while
// others still hide is the mistake.
//
// A stage's pane record gives IsGlassBroken(), CanBreakNow() (shown and ready for the hammer),
// IsOnItsWay() (ready, or being brought out right now), BrakeTheGlass() and its TriggerEmitter.
class Level86GlassStage : public Stage {
 protected:
  static constexpr auto kPaneTag = "CustomTag1";

  Ref<Dragger> _hammerDragger;
  Ref<TriggerEmitter> _hammerTriggerEmitter;
  Sound glassBreakSFX, glassAppearSFX;
  FIELDS(Stage, _hammerDragger, _hammerTriggerEmitter, glassBreakSFX, glassAppearSFX)

  int _numberOfBrokenGlasses = 0;

  bool IsSwungInto(const Ref<Collider>& other, std::string_view tag) const {
    return IsSwung(*this, _hammerDragger) && other->HasTag(tag);
  }

  // The pane whose trigger area this is.
  template <class Glass>
  static std::optional<int> FindGlass(const List<Glass>& glasses, const Ref<TriggerEmitter>& area) {
    for (int i = 0; i < glasses.Count(); ++i) {
      if (area && glasses[i].TriggerEmitter == area) return i;
    }
    return std::nullopt;
  }
  template <class Glass>
  static std::optional<int> FindGlass(const List<Glass>& glasses, const Ref<Collider>& area) {
    return FindGlass(glasses, area->Get<TriggerEmitter>());
  }

  // The hammer reached the collider: a pane that is ready breaks, and the count decides.
  template <class Glass>
  void HitGlass(List<Glass>& glasses, const Ref<Collider>& other) {
    const auto index = FindGlass(glasses, other);
    if (!index) return;
    Glass& glass = glasses[*index];
    if (glass.IsGlassBroken() || !glass.CanBreakNow()) return;
    Play(glassBreakSFX);
    glass.BrakeTheGlass();
    int ready = 0;
    for (const Glass& each : glasses) ready += each.IsOnItsWay() ? 1 : 0;
    CountBrokenGlass(glasses.Count(), ready);
  }

  // Winning comes first: the last pane of all ends the stage even when no other hides.
  void CountBrokenGlass(int glassCount, int readyCount) {
    ++_numberOfBrokenGlasses;
    if (_numberOfBrokenGlasses == glassCount) {
      Complete(0.5f);
    } else if (_numberOfBrokenGlasses == readyCount) {
      Mistake(0, 0.5f);
    }
  }
};

// One pane of a stage: its trigger area, and its intact and broken looks.
struct Level86Pane {
  Ref<pondero::TriggerEmitter> TriggerEmitter;
  Ref<Object> _glassRegular, _glassBroken;

  bool IsGlassBroken() const { return _isGlassBroken; }
  void BrakeTheGlass() {
    _glassRegular->Hide();
    _glassBroken->Show();
    _isGlassBroken = true;
  }

 protected:
  // The intact pane shows, or hides until it is brought out; the broken one waits.
  void ShowIntact(bool shown) {
    _glassRegular->SetActive(shown);
    _glassBroken->Hide();
  }
  // The sprites of the intact pane, see-through when it starts out of sight.
  List<Ref<Sprite>> SpritesOfIntact(bool seeThrough) const {
    auto sprites = _glassRegular->GetAllInChildren<Sprite>(Inactive::Include);
    if (seeThrough) {
      for (const auto& sprite : sprites) sprite->color.a = 0;
    }
    return sprites;
  }
  // From now on the pane counts as ready, though the hammer waits until it has faded in.
  Routine FadeIntoSight() {
    _isOnItsWay = true;
    _glassRegular->Show();
    co_await TweensOf(_glassRegular).FadeAll(_glassRegular, 1, 0.25f);
  }

  bool _isGlassBroken = false, _isOnItsWay = false;
};

// A pane that may hide until another tool brings it out.
struct Level86HiddenPane : Level86Pane {
  bool _isVisible = true;

  bool IsVisible() const { return _isVisible; }
  bool CanBreakNow() const { return _isVisible; }
  bool IsOnItsWay() const { return _isVisible || _isOnItsWay; }
};

}  // namespace pondero
