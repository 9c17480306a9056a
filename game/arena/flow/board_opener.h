/*
 * Declares how the arena board gets opened, both on request and by itself. ZibboArenaBoardOpener
 * takes its service, screens and profile gate as functions, so its creator decides what stands
 * behind them. ZibboArenaBoardAutoOpen holds two such openers, one for home and one for the level
 * end, and a pointer to a note of the record the board was last opened for. Its IsDueAsync judges
 * a snapshot the caller has already read, while ShowIfDueAsync is given none.
 */
#pragma once

#include <functional>
#include <memory>

#include "game/arena/flow/arena_screens.h"
#include "game/arena/flow/profile_gate.h"

namespace pondero {

// Opens the board of the open match through the profile gate, then the popups of the reached
// steps. One per reason for opening.
class ZibboArenaBoardOpener : public Owner {
 public:
  using Gate =
      std::function<Task<ZibboArenaProfileGateState>(std::function<void()>, std::function<void()>)>;
  // The wait for the gate's feedback may be left out; the other four arguments have to be given.
  ZibboArenaBoardOpener(std::function<ZibboArenaServicePtr()> service,
                        std::function<std::shared_ptr<IZibboArenaScreens>()> screens, Gate gate,
                        ZibboArenaBoardSource source,
                        std::function<Task<>()> waitForGateFeedbackClosed = {});
  static std::shared_ptr<ZibboArenaBoardOpener> CreateDefault(ZibboArenaBoardSource source);

  Task<ZibboArenaScreenHandle> OpenAsync(ZibboArenaScreenHost host);
  Task<ZibboArenaScreenHandle> OpenUntilBoardIsUpAsync(ZibboArenaScreenHost host);
  // A count instead of a flag allows for overlapping openings: when one of two ends, 2 drops to 1
  // and this stays true. ZibboArenaEntryRouter::OpenAsync ignores taps while it is true.
  bool IsOpening() const { return _openingCount > 0; }
  ZibboArenaBoardSource Source;

  // Static, so that it fits the isOffline argument of ZibboArenaBoardAutoOpen without an opener at
  // hand. CanReadNamedProfileAsync fits its neighbour argument in the same way.
  static bool IsOffline();
  static Task<bool> CanReadNamedProfileAsync(CancellationToken token);
  static Task<> WaitForNoInternetPopupToCloseAsync();

 private:
  Task<ZibboArenaScreenHandle> OpenThroughGateAsync(ZibboArenaScreenHost host, bool returnAtOnce);
  Task<ZibboArenaScreenHandle> ShowBoardThenStepsAsync(ZibboArenaScreenHost host);
  Task<> CloseThenClaimAsync(Task<> boardClosed, ZibboArenaScreenHost host,
                             std::shared_ptr<ZibboArenaBoardExit> exit);
  Task<ZibboArenaScreenHandle> ShowStepRewardsAsync(ZibboArenaScreenHost host);
  Task<ZibboArenaScreenHandle> ShowStepRewardsInsteadOfBoardAsync(ZibboArenaScreenHost host);
  Task<> ShowAfterEditorAsync(ZibboArenaScreenHost host, TaskSource<ZibboArenaScreenHandle> board);
  static Task<> CloseAfterBoardAsync(Task<ZibboArenaScreenHandle> board);

  std::function<ZibboArenaServicePtr()> _service;
  std::function<std::shared_ptr<IZibboArenaScreens>()> _screens;
  Gate _gate;
  std::function<Task<>()> _waitForGateFeedbackClosed;
  int _openingCount = 0;
};

// What the board was last opened for by itself, so that it does not open again for the same.
class ZibboArenaBoardAutoOpenNote {
 public:
  static ZibboArenaBoardAutoOpenNote& Session();
  void Remember(const std::optional<ZibboArenaRecordView>& open);
  bool Holds(const std::optional<ZibboArenaRecordView>& open) const;
  // Assigning a fresh value resets every field at once, including fields added later.
  void Forget() { *this = {}; }

 private:
  // Tells an empty note from one whose other fields happen to hold their starting values.
  bool _hasNote = false;
  Guid _playerId, _matchId;
  // Having no rank is a state of its own here, distinct from any number.
  std::optional<int> _lastKnownRank;
  int _stepsReached = 0;
};

// Opens the board by itself when the rank has improved or a step was reached since last seen.
class ZibboArenaBoardAutoOpen {
 public:
  ZibboArenaBoardAutoOpen(
      std::function<ZibboArenaServicePtr()> service,
      std::function<std::shared_ptr<ZibboArenaBoardOpener>(ZibboArenaBoardSource)> boardOpener,
      std::function<bool()> isOffline,
      std::function<Task<bool>(CancellationToken)> canReadNamedProfileAsync,
      ZibboArenaBoardAutoOpenNote* note = nullptr);
  static std::shared_ptr<ZibboArenaBoardAutoOpen> CreateDefault();

  Task<bool> IsDueAsync(const ZibboArenaSnapshot& snapshot, CancellationToken token);
  Task<ZibboArenaScreenHandle> ShowIfDueAsync(ZibboArenaScreenHost host, CancellationToken token);

 private:
  std::function<ZibboArenaServicePtr()> _service;
  std::shared_ptr<ZibboArenaBoardOpener> _home, _levelEnd;
  std::function<bool()> _isOffline;
  std::function<Task<bool>(CancellationToken)> _canReadNamedProfileAsync;
  // A plain pointer does not keep the note alive, so a note passed in has to outlive this object.
  ZibboArenaBoardAutoOpenNote* _note;
  std::shared_ptr<ZibboArenaBoardAutoOpenNote> _ownNote;
};

}  // namespace pondero
