/*
 * Declares the popup that lists a stage's hints and sells or spends the boosters that open them.
 * InitializeAndShow is the way in: it rebuilds the rows if their BuildKey changed, then shows the
 * popup. Taps, stock changes and free uses are handled by subscriptions made in OnCreate.
 */
#pragma once

#include "engine/ui/scroll_view.h"
#include "game/core/ui/popup_base.h"
#include "game/screens/boosters/booster_bar.h"
#include "game/screens/hints/hint_buttons.h"
#include "game/screens/hints/hint_panel_rules.h"

namespace pondero {

// The stage's hints. They open in order for one hint booster each, or all for one super hint.
class HintsPopup final : public PopupBase {
 public:
  static constexpr auto kSource = "hint_popup";

  Template unlockHintButtonPrefab;
  Ref<ScrollView> scrollRect;
  // The list is cut to this height once smaller letters no longer help, and scrolls from there on.
  float maxListHeight = 720;
  Ref<UnlockAllHintsButton> unlockAllHintsButton;
  Ref<BoosterBar> boosterBar;
  Ref<BoosterBarMirror> barMirror;
  Ref<Object> listTopSpacer, noHintsNote;
  FIELDS(PopupBase, unlockHintButtonPrefab, scrollRect, maxListHeight, unlockAllHintsButton,
         boosterBar, barMirror, listTopSpacer, noHintsNote)

  Task<> InitializeAndShow(int stageNo, bool skipAnimations = false);
  void OnCreate() override;

 private:
  // What the rows were built for.
  struct BuildKey {
    std::string levelId;
    int stageNo = 0;
    // Hint texts are localized, so another language needs the rows filled again.
    std::string languageCode;
    bool allHintsUnlocked = false;
    bool operator==(const BuildKey&) const = default;
  };

  void OnVisibilityChanged(bool isVisible) override;
  void Initialize(int stageNo);
  void AddRow();
  int CurrentUnlockedCount() const;
  int RemainingHintCount() const;

  void RefreshView();
  void RefreshBarMirror();
  void RefreshCostBadges();
  void BringRowIntoView(int index);

  Task<> UseBooster(BoosterType booster);
  Task<> UseBoosterAsync(BoosterType booster);
  Task<> OfferAsync(BoosterType booster);
  Ref<Object> UseTarget(BoosterType booster);
  void OpenHints(int count);

  List<Ref<UnlockHintButton>> _unlockHintButtons;  // Kept from stage to stage.
  BuildKey _built;
  // Can be less than the number of rows, as spare rows are kept hidden.
  int _totalHintCount = 0;
  // Set by RefreshView; kNoRow while hint boosters are locked or every hint is open.
  int _nextRowIndex = HintPanelRules::kNoRow;
};

}  // namespace pondero
