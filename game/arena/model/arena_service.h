/*
 * Gives the game's flow one interface to the arena and declares the class behind it. The service
 * works on one loaded store: its operations look up a match record there, change it in place and
 * save. Sending scores, finding final ranks and loading boards are handed to three helper objects.
 * The rank that follows a win is tracked by a match id, a version counter and a task signal, which
 * together let callers wait until a board load has caught up.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/async/task_source.h"
#include "game/arena/model/arena_config.h"
#include "game/arena/model/arena_views.h"
#include "game/arena/model/board_loader.h"
#include "game/arena/model/final_ranks.h"
#include "game/arena/model/score_submitter.h"

namespace pondero {

// The enumerators are repeated by hand in the name table below, so a new reason has to be added in
// both places.
enum class ZibboArenaLossReason { FailAccepted = 0, Quit = 1, Abandoned = 2 };
ENUM_NAMES(ZibboArenaLossReason, FailAccepted, Quit, Abandoned)

// The flow's only door to the arena's model.
class IZibboArenaService {
 public:
  virtual ~IZibboArenaService() = default;
  virtual ZibboArenaHandlers& SubmissionRequested() = 0;
  virtual ZibboArenaHandlers& Changed() = 0;
  virtual ZibboArenaScoreSubmitter& Submitter() = 0;
  virtual ZibboArenaSnapshot GetSnapshot() = 0;
  virtual Task<> RefreshEventInfoAsync(bool force, CancellationToken token = {}) = 0;
  virtual bool IsEventInfoStale() = 0;
  // Answers from the stored records and the clock: true once a record of the current user has
  // reached its end time without a final rank.
  virtual bool HasUnreadFinalRank() = 0;
  virtual Task<ZibboArenaWinOutcome> RecordWinAsync(ZibboArenaWinInput input,
                                                    CancellationToken token = {}) = 0;
  virtual Task<> FlushSubmissionsAsync(TimeSpan maxWait, CancellationToken token = {}) = 0;
  virtual Task<> ResolveFinalRanksAsync(CancellationToken token = {}) = 0;
  // Gives the empty board when no match is open; otherwise unsent scores get a limited time to go
  // out first.
  virtual Task<ZibboArenaBoard> LoadBoardAsync(CancellationToken token = {}) = 0;
  // Also serves a match that has ended, as long as its record is still stored. Unsent scores are
  // waited for only while the match runs.
  virtual Task<ZibboArenaBoard> LoadBoardAsync(Guid match, CancellationToken token) = 0;
  // Already complete when no rank is awaited, so callers can await it without asking first.
  virtual Task<> WinRankRead() = 0;
  // Returns at once unless a match has been marked stale. A failed board load is passed on to the
  // caller only after the waiting state has been settled.
  virtual Task<> LoadWinRankAsync(CancellationToken token = {}) = 0;
  virtual Task<> AdoptSilentlyAsync(CancellationToken token = {}) = 0;
  virtual bool RecordLoss(ZibboArenaLossReason reason) = 0;
  virtual std::optional<Guid> OpenMatchWithMultiplierToLose() = 0;
  virtual void ResetStreakIfOpen(Guid player) = 0;
  // Can be repeated: the store is saved only if a reward was in fact missing.
  virtual void HealPendingRewards() = 0;
  // The key picks the record whose last result carries it; an empty or unknown key changes
  // nothing.
  virtual void MarkLevelResultShown(const std::string& key) = 0;
  virtual void MarkIntroShown(Guid match) = 0;
  virtual void MarkResultShown(Guid match) = 0;
  virtual void MarkTutorialShown() = 0;
  virtual void MarkBoardSeen(Guid match, const ZibboArenaBoard& board) = 0;
};
using ZibboArenaServicePtr = std::shared_ptr<IZibboArenaService>;

// Passed as one value to Create and the constructor. IsTestBuild is the one plain setting among
// the collaborators; it takes part in choosing the tournament id from the configuration.
struct ZibboArenaServiceDependencies {
  std::shared_ptr<IZibboArenaConfigProvider> Config;
  bool IsTestBuild = false;
  std::shared_ptr<IZibboArenaRemoteConfigReadiness> RemoteConfig;
  std::shared_ptr<IZibboArenaProgressInfo> Progress;
  std::shared_ptr<IZibboArenaUserIdentity> Identity;
  std::shared_ptr<IZibboArenaTournamentClient> Tournament;
  std::shared_ptr<IZibboArenaProfileDirectory> Profiles;
  std::shared_ptr<IZibboArenaClock> Clock;
  std::shared_ptr<IZibboArenaStorage> Storage;
  std::shared_ptr<IZibboArenaRewardGrants> Grants;
  std::shared_ptr<IZibboArenaEventObserver> Observer;
};

// The arena's model: owns the stored document while the game runs, decides what a won or lost
// main level means for the player's match, and tells the flow when anything changed. One per
// signed-in user; a retired one changes nothing any more.
class ZibboArenaService final : public IZibboArenaService, public Owner {
 public:
  static constexpr auto RESULT_WIN = "win";
  static constexpr auto RESULT_LOSS = "loss";
  static constexpr auto RESULT_QUIT = "quit";
  static constexpr auto RESULT_ABANDON = "abandon";
  static constexpr double EVENT_INFO_MAX_AGE_MINUTES = 5;
  // Given to the submitter as its longest wait before the board of a running match is loaded.
  static constexpr double BOARD_SUBMIT_WAIT_SECONDS = 3;

  // Throws ArgumentError for a missing collaborator.
  static std::shared_ptr<ZibboArenaService> Create(ZibboArenaServiceDependencies dependencies);
  explicit ZibboArenaService(ZibboArenaServiceDependencies dependencies);

  // The handlers are members returned by reference, so a caller must not keep them longer than the
  // service.
  ZibboArenaHandlers& SubmissionRequested() override { return _submissionRequested; }
  ZibboArenaHandlers& Changed() override { return _changed; }
  ZibboArenaScoreSubmitter& Submitter() override { return *_submitter; }
  ZibboArenaSnapshot GetSnapshot() override;
  Task<> RefreshEventInfoAsync(bool force, CancellationToken token = {}) override;
  bool IsEventInfoStale() override;
  bool HasUnreadFinalRank() override;
  Task<ZibboArenaWinOutcome> RecordWinAsync(ZibboArenaWinInput input,
                                            CancellationToken token = {}) override;
  Task<> FlushSubmissionsAsync(TimeSpan maxWait, CancellationToken token = {}) override;
  Task<> ResolveFinalRanksAsync(CancellationToken token = {}) override;
  Task<ZibboArenaBoard> LoadBoardAsync(CancellationToken token = {}) override;
  Task<ZibboArenaBoard> LoadBoardAsync(Guid match, CancellationToken token) override;
  Task<> WinRankRead() override;
  Task<> LoadWinRankAsync(CancellationToken token = {}) override;
  Task<> AdoptSilentlyAsync(CancellationToken token = {}) override;
  bool RecordLoss(ZibboArenaLossReason reason) override;
  std::optional<Guid> OpenMatchWithMultiplierToLose() override;
  void ResetStreakIfOpen(Guid player) override;
  void HealPendingRewards() override;
  void MarkLevelResultShown(const std::string& key) override;
  void MarkIntroShown(Guid match) override;
  void MarkResultShown(Guid match) override;
  void MarkTutorialShown() override;
  void MarkBoardSeen(Guid match, const ZibboArenaBoard& board) override;

  void Retire();
  bool IsRetired() const { return _isRetired; }

 private:
  // Keeps the tournament id and the reading time beside the info, so that whether it still applies
  // can be judged later.
  struct CachedEvent {
    ZibboArenaEventInfo info;
    Guid tournament;
    DateTime readAt;
  };

  List<ZibboArenaRecordPtr> CurrentUserRecords();
  void Save();
  void Notify(const std::function<void()>& report);
  // Null when no match is open at the given time; callers test the pointer before use.
  ZibboArenaRecordPtr OpenRecord(DateTime now);
  // Null when no record fits the match id, which silent adoption uses to avoid adding a match
  // twice.
  ZibboArenaRecordPtr RecordOfMatch(Guid match);
  // Empty when there is no usable info; silent adoption treats that like an inactive event.
  std::optional<ZibboArenaEventInfo> FreshEventInfo(Guid tournament, DateTime now);
  std::optional<ZibboArenaEventInfo> CachedEventInfo(const ZibboArenaConfig& config, DateTime now);
  static bool HasWindowPassed(const CachedEvent& cached, DateTime now);
  // A result other than Ok stops silent adoption before it sends a request.
  ZibboArenaBaseCheck BaseCheck(const ZibboArenaConfig& config);

  Task<ZibboArenaWinOutcome> RecordWinOnServerPlayer(ZibboArenaServerPlayer player,
                                                     ZibboArenaJoinKind emptyKind, Guid user,
                                                     Guid tournament, ZibboArenaRulesPtr rules,
                                                     ZibboArenaWinInput input);
  ZibboArenaRecordPtr AddRecord(const ZibboArenaServerPlayer& player, ZibboArenaJoinKind kind,
                                Guid user, Guid tournament, ZibboArenaRulesPtr rules, int level);
  // Silent adoption passes level 0, since no level was won there.
  ZibboArenaRecordPtr AdoptScoredPlayer(const ZibboArenaServerPlayer& player, Guid user,
                                        Guid tournament, ZibboArenaRulesPtr rules, int level);
  ZibboArenaLevelResultData ApplyWin(ZibboArenaRecordData& record, const ZibboArenaWinInput& input,
                                     bool isEntryWin);
  ZibboArenaWinOutcome BlockEntry(ZibboArenaNewEntryCheck check,
                                  const std::optional<ZibboArenaEventInfo>& info);
  void ResetStreak(ZibboArenaRecordData& record, const std::string& result);
  void MarkRankStale(Guid match);
  void CompleteWinRankRead();
  Task<ZibboArenaBoard> LoadBoardOf(ZibboArenaRecordPtr record, bool waitForSubmissions,
                                    CancellationToken token);

  std::shared_ptr<IZibboArenaConfigProvider> _config;
  bool _isTestBuild;
  std::shared_ptr<IZibboArenaRemoteConfigReadiness> _remoteConfig;
  std::shared_ptr<IZibboArenaProgressInfo> _progress;
  std::shared_ptr<IZibboArenaUserIdentity> _identity;
  std::shared_ptr<IZibboArenaTournamentClient> _tournament;
  std::shared_ptr<IZibboArenaProfileDirectory> _profilesForBoards;
  std::shared_ptr<IZibboArenaClock> _clock;
  std::shared_ptr<IZibboArenaStorage> _storage;
  std::shared_ptr<ZibboArenaRewardBook> _rewardBook;
  std::shared_ptr<IZibboArenaEventObserver> _observer;
  // Records are reached through shared pointers and edited in place; an edit lasts beyond the
  // session only once Save is called.
  ZibboArenaStorePtr _store;
  std::shared_ptr<ZibboArenaScoreSubmitter> _submitter;
  std::shared_ptr<ZibboArenaFinalRanks> _finalRanks;
  std::shared_ptr<ZibboArenaBoardLoader> _boardLoader;
  std::optional<CachedEvent> _eventInfo;
  // Set by the first successful server reply, even one without a player. A failed request leaves
  // it false, so a later call tries again.
  bool _isSilentAdoptionSpent = false;
  bool _isRetired = false;
  // The match whose rank is still to be read. It can stay set after the waiters were released
  // because submissions fail, so a later call still reads the rank.
  std::optional<Guid> _staleRankMatchId;
  // Goes up with each stale mark. If a load starts at version 4 and a win makes it 5 meanwhile,
  // the load must not clear the mark.
  int _staleRankVersion = 0;
  // Present only while someone may have to wait; further stale marks share the same signal instead
  // of replacing it.
  std::optional<TaskSource<>> _winRankRead;
  ZibboArenaHandlers _submissionRequested, _changed;
};

}  // namespace pondero
