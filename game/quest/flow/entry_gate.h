/*
 * Declares the path from the player's level to an opened quest. A gate turns levels into a
 * ZibboQuestEntryGateState; the presenter takes that state and a quest snapshot and makes the home
 * icon's view model from them. The start popup opener holds a gate of its own. Both openers
 * receive the screens and checks they work with as functions in their constructors, so these types
 * depend on no UI class. Lock, dot and step are worked out from the view model's fields instead of
 * being stored beside them.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/quest/flow/flow_coordinator.h"
#include "game/quest/model/quest_config.h"
#include "game/quest/service/player_profile_port.h"

namespace pondero {

// Whether the player's progress lets the quest show, and open.
struct ZibboQuestEntryGateState {
  // Both start as false, so a state that nobody has filled in keeps the quest hidden and closed.
  bool CanShowButton = false, CanOpenEvent = false;
  int ReachedLevelNo = 0, EntryVisibilityStartLevel = 1, RequiredLevelToPlay = 1;
  // The level to finish is one below the level to reach: a required level of 10 gives 9. The max
  // keeps a required level of 0 at 0 instead of -1.
  int LevelToCompleteForUnlock() const { return std::max(0, RequiredLevelToPlay - 1); }
};

class IZibboQuestEntryGate {
 public:
  virtual ~IZibboQuestEntryGate() = default;
  virtual Task<ZibboQuestEntryGateState> EvaluateAsync(CancellationToken token) = 0;
};

// The levels that count: the configured ones, and never before the fail system starts.
class LevelManagerZibboQuestEntryGate final : public IZibboQuestEntryGate {
 public:
  // Each argument may be left out; the default stop steps pass only the config provider. Explicit,
  // so that a lone provider pointer does not turn into a gate unasked.
  explicit LevelManagerZibboQuestEntryGate(
      std::shared_ptr<IZibboQuestEventConfigProvider> configProvider = {},
      std::function<int()> reachedLevelProvider = {},
      std::function<int()> failSystemStartLevelProvider = {});
  Task<ZibboQuestEntryGateState> EvaluateAsync(CancellationToken token) override;

 private:
  std::shared_ptr<IZibboQuestEventConfigProvider> _configProvider;
  std::function<int()> _reachedLevel, _failSystemStartLevel;
};

enum class ZibboQuestEntryLabel { None = 0, Level = 1, Join = 2, Countdown = 3, Claim = 4 };
enum class ZibboQuestEntryLabelTone { Closed = 0, Open = 1, RewardReady = 2 };

// What the home icon shows.
struct ZibboQuestEntryViewModel {
  ZibboQuestEntryState State = ZibboQuestEntryState::Unavailable;
  bool IsVisible = false, IsInteractable = false, CanOpenEvent = false;
  // Without a value there is no timer to count down to.
  std::optional<DateTime> TimerEndsAtUtc;
  int LocalPlayerStep = 0, TotalSteps = 0, PlayersRemaining = 0, TotalParticipants = 0,
      RewardBulbs = 0;
  int RequiredLevelToPlay = 0, ReachedLevelNo = 0, LevelToCompleteForUnlock = 0;
  ZibboQuestEntryLabel Label = ZibboQuestEntryLabel::None;
  ZibboQuestEntryLabelTone LabelTone = ZibboQuestEntryLabelTone::Closed;

  // Lock and dot follow the label, not the state, so they cannot disagree with the label on the
  // icon.
  bool ShowsLock() const { return Label == ZibboQuestEntryLabel::Level; }
  bool ShowsDot() const { return Label == ZibboQuestEntryLabel::Claim; }
  // An active run alone is not enough: with CanOpenEvent false the step stays hidden.
  bool ShowsStep() const {
    return IsVisible && CanOpenEvent && State == ZibboQuestEntryState::Active;
  }
  // Step 3 of 7 gives "3/7". It does not check ShowsStep itself, so a fresh model gives "0/0".
  std::string StepText() const { return fmt::format("{}/{}", LocalPlayerStep, TotalSteps); }

  static ZibboQuestEntryLabel LabelOf(ZibboQuestEntryState state, bool visible, bool canOpen,
                                      bool hasTimer);
  // Takes the label as input, so LabelOf has to be settled first.
  static ZibboQuestEntryLabelTone ToneOf(ZibboQuestEntryState state, ZibboQuestEntryLabel label);
};

namespace ZibboQuestEntryPresenter {
ZibboQuestEntryViewModel CreateViewModel(const ZibboQuestSnapshot* snapshot,
                                         const ZibboQuestEntryGateState* gate);
}

// The one way that the icon and the start step open the quest: a player without a complete profile
// is sent to the editor first, and the quest opens again after the save.
class ZibboQuestEntryOpener {
 public:
  ZibboQuestEntryOpener(
      AsyncFn<> ensureInitializedAsync, AsyncFn<ZibboQuestFlowDecision()> evaluateAsync,
      AsyncFn<ZibboQuestProfileGateState(AsyncFn<>, bool)> requireCompletedProfileAsync,
      AsyncFn<void(ZibboQuestFlowDecision, std::string, CancellationToken)> showDecisionAsync,
      AsyncFn<> closeProfileEditorAsync);

  // The ordinary way in: the same call with isAfterProfileSave set to false.
  Task<> OpenAsync(std::string source, std::function<void()> onStartScreen,
                   CancellationToken token) {
    return OpenAsync(std::move(source), std::move(onStartScreen), false, token);
  }
  Task<> OpenAsync(std::string source, std::function<void()> onStartScreen, bool isAfterProfileSave,
                   CancellationToken token);
  Task<> OpenAfterProfileSaveAsync(std::string source);

 private:
  AsyncFn<> _ensureInitializedAsync;
  AsyncFn<ZibboQuestFlowDecision()> _evaluateAsync;
  AsyncFn<ZibboQuestProfileGateState(AsyncFn<>, bool)> _requireCompletedProfileAsync;
  AsyncFn<void(ZibboQuestFlowDecision, std::string, CancellationToken)> _showDecisionAsync;
  AsyncFn<> _closeProfileEditorAsync;
};

// Whether the start popup may open for a source: below the unlock level a player's own tap hears
// why, and a stop shows nothing.
class ZibboQuestStartPopupOpener {
 public:
  ZibboQuestStartPopupOpener(
      std::shared_ptr<IZibboQuestEntryGate> entryGate,
      AsyncFn<bool(ZibboQuestSnapshotPtr, std::string, CancellationToken)> showStartPopupAsync,
      AsyncFn<void(int)> showUnlockWarningAsync);
  Task<bool> OpenAsync(ZibboQuestSnapshotPtr snapshot, std::string source, CancellationToken token);
  // The comparison is by exact text: "icon" and "board" are taps, while "home_stop", "post_level"
  // and "unknown" are not.
  static bool IsPlayerTap(const std::string& source) {
    return source == ZibboQuestStartSources::ICON || source == ZibboQuestStartSources::BOARD;
  }

 private:
  std::shared_ptr<IZibboQuestEntryGate> _entryGate;
  AsyncFn<bool(ZibboQuestSnapshotPtr, std::string, CancellationToken)> _showStartPopupAsync;
  AsyncFn<void(int)> _showUnlockWarningAsync;
};

}  // namespace pondero
