#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"

namespace pondero {

// One numbered tile of the path.
class LevelView final : public UiActor {
 public:
  Ref<Label> levelNoText;
  Ref<Image> backgroundImage;
  FIELDS(UiActor, levelNoText, backgroundImage)

  void Initialize(int levelNo, Color color);
  Tween Animate(Vec2 anchoredPosition, Vec3 scale, float duration, Ease ease);
};

// The road of coming levels on the home screen, with the reached one in front.
class HomeLevelPath final : public UiActor {
 public:
  static constexpr int EXIT_SLOT = 0;
  static constexpr float LEVEL_ADVANCE_SECONDS = 1;

  List<Ref<LevelView>> levelViews;
  Ref<Rect> currentLevelViewTargetPoint;  // Where the front tile goes when it leaves.
  Color defaultLevelColor, masterLevelColor, lockedLevelColor;
  FIELDS(UiActor, levelViews, currentLevelViewTargetPoint, defaultLevelColor, masterLevelColor,
         lockedLevelColor)

  static int FirstShownLevelNo(int reachedLevelNo, bool isAdvancePending) {
    return isAdvancePending && reachedLevelNo > 1 ? reachedLevelNo - 1 : reachedLevelNo;
  }
  static int AdvanceTargetSlot(int slot) { return slot - 1; }
  Color LevelColor(int levelNo, int currentLevelNo) const;

  // While an advance is pending, the level just won is still in front.
  void Refresh();
  void PrepareLevelAdvance() { _isLevelAdvancePending = true; }
  Task<> PlayLevelAdvanceAsync();
  void ClearLevelAdvance();

  void OnCreate() override;

 private:
  struct Slot {
    Vec2 anchoredPosition;
    Vec3 scale;
  };

  static Slot SlotOf(const Ref<Object>& object);
  void InitializeLevelViews(int firstLevelNo);
  void Rest();

  List<Slot> _slots;
  bool _isLevelAdvancePending = false;
  Tween _levelAdvanceSequence;
  int _advanceNo = 0;  // Tells an interrupted advance that it is no longer the current one.
};

}  // namespace pondero
