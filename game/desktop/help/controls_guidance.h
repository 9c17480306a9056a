#pragma once

#include "game/desktop/help/pc_tooltip.h"
#include "game/desktop/menu/motion_fan.h"
#include "game/level/level_controller.h"

namespace pondero {

// How the controls teach themselves: the mouse tutorial on first use, a guide to the motion that a
// level needs, tips under a resting pointer, and pictures that act out what they do.
class ControlsGuidance final : public Component {
 public:
  struct Situation {
    bool taken = false;  // the level is not the player's to act on
    bool tilting = false;
    bool moving = false;  // a motion is being shown
  };

  static Ref<ControlsGuidance> Create(const Ref<Object>& levelScreen, const Ref<Object>& button,
                                      const Ref<MotionFan>& fan);

  Event<const Ref<Object>&> onTipClicked;  // with the control that it points at
  Event<> onTutorialRead;

  bool PointsOutButton() const;
  bool PointerOnTip() const { return _tooltip->PointerOnIt(); }

  void OnMenuOpened();
  // The guide ends once its own entry is used; any use keeps it out of later levels.
  void UsedPhone(std::optional<int> entry);
  void ExplainMouse() { OpenTutorial(false); }
  void HideTip() { _tooltip->Hide(); }
  void CloseGuideTip();

  // Each frame, after the controls have been put in their places.
  void Help(Situation situation);
  void Enliven();

 private:
  void PrepareFirstUse();
  // What the stage in play asks for, read again as each stage begins.
  void ReadNeed();
  void OpenTutorial(bool byItself);
  void OnMouseRead();
  bool Guide();
  void Offer(const Ref<Object>& control);
  Ref<Object> Hovered();
  void Hover();
  void ShowTipOf(const Ref<Object>& control, bool clickable);

  Ref<Object> _button;
  Ref<MotionFan> _fan;
  Ref<PcTooltip> _tooltip;

  Ref<LevelController> _level;
  // Of the whole level, and of the stage in play.
  PcLevelNeeds::Need _levelNeed = PcLevelNeeds::Need::None, _need = PcLevelNeeds::Need::None;
  int _stageNo = 0;
  std::optional<int> _guideEntry;
  bool _guideTipClosed = false;
  bool _explainMouse = false;  // the tutorial is to open as soon as the level allows
  bool _tutorialByItself = false;
  double _helpFrom = 0, _pointOutUntil = 0;

  Ref<Object> _hoverOn;
  double _hoverSince = 0;
  std::optional<Vec2> _hoverFrom;  // the last press, until the pointer has moved on

  Ref<Object> _lively;
  double _livelySince = 0;
};

}  // namespace pondero
