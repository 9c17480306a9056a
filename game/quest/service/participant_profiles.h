#pragma once

#include <memory>
#include <optional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/quest/model/quest_state.h"
#include "game/quest/service/player_profile_port.h"

// Who the participants of a run are: the player, from the public profile, and simulated opponents
// with names and avatars drawn for the run, the same every time for the same run.
namespace pondero {

struct ZibboQuestParticipantProfileRequest {
  ZibboQuestParticipantProfileRequest(int totalParticipants, std::string runId,
                                      DateTime runStartedAtUtc)
      : TotalParticipants(std::max(1, totalParticipants)),
        RunId(std::move(runId)),
        RunStartedAtUtc(runStartedAtUtc) {}
  int TotalParticipants;
  std::string RunId;
  DateTime RunStartedAtUtc;
};

struct ZibboQuestOpponentProfileRequest {
  ZibboQuestOpponentProfileRequest(int opponentCount, std::string runId, DateTime runStartedAtUtc)
      : OpponentCount(std::max(0, opponentCount)),
        RunId(std::move(runId)),
        RunStartedAtUtc(runStartedAtUtc) {}
  int OpponentCount;
  std::string RunId;
  DateTime RunStartedAtUtc;
};

struct ZibboQuestParticipantRoster {
  ZibboQuestParticipantProfile LocalPlayerProfile;
  List<ZibboQuestParticipantProfile> OpponentProfiles;
};

class IZibboQuestParticipantProfileProvider {
 public:
  virtual ~IZibboQuestParticipantProfileProvider() = default;
  virtual Task<ZibboQuestParticipantRoster> GetProfilesAsync(
      ZibboQuestParticipantProfileRequest request, CancellationToken token) = 0;
};

class IZibboQuestOpponentProfileProvider {
 public:
  virtual ~IZibboQuestOpponentProfileProvider() = default;
  virtual Task<List<ZibboQuestParticipantProfile>> GetOpponentProfilesAsync(
      ZibboQuestOpponentProfileRequest request, CancellationToken token) = 0;
};

class ZibboQuestOpponentNicknamePool {
 public:
  // The names that a pool without a list of its own holds.
  static const List<std::string>& DefaultBaseNicknames();
  static ZibboQuestOpponentNicknamePool CreateDefault() {
    return ZibboQuestOpponentNicknamePool(DefaultBaseNicknames());
  }

  explicit ZibboQuestOpponentNicknamePool(List<std::string> baseNicknames)
      : _names(std::move(baseNicknames)) {}
  int NicknameCount() const { return _names.Count(); }
  std::string ResolveNickname(int poolIndex) const;

 private:
  List<std::string> _names;
};

// Opponents "opponent-001"... with names and avatars shuffled by the run's seed.
class SimulatedZibboQuestOpponentProfileProvider final : public IZibboQuestOpponentProfileProvider {
 public:
  static constexpr int AvatarShuffleSalt = 0x5A0A7A12;
  static constexpr int NicknameShuffleSalt = 0x11C4A3E9;

  SimulatedZibboQuestOpponentProfileProvider(ZibboQuestOpponentNicknamePool nicknamePool,
                                             int avatarCount)
      : _nicknamePool(std::move(nicknamePool)), _avatarCount(avatarCount) {}
  Task<List<ZibboQuestParticipantProfile>> GetOpponentProfilesAsync(
      ZibboQuestOpponentProfileRequest request, CancellationToken token) override;

 private:
  ZibboQuestOpponentNicknamePool _nicknamePool;
  int _avatarCount;
};

// The player as "local-player", with the profile's name and avatar, and the opponents.
class TarvoZibboQuestParticipantProfileProvider final
    : public IZibboQuestParticipantProfileProvider {
 public:
  TarvoZibboQuestParticipantProfileProvider(
      std::function<IZibboQuestPlayerProfile&()> playerProfileService,
      std::shared_ptr<IZibboQuestOpponentProfileProvider> opponentProfileProvider);
  Task<ZibboQuestParticipantRoster> GetProfilesAsync(ZibboQuestParticipantProfileRequest request,
                                                     CancellationToken token) override;

 private:
  std::function<IZibboQuestPlayerProfile&()> _playerProfileService;
  std::shared_ptr<IZibboQuestOpponentProfileProvider> _opponentProfileProvider;
};

namespace ZibboQuestAvatarIndexHelper {
inline constexpr int FallbackCatalogAvatarCount = 6;
inline int ResolveCyclicIndex(int sequenceIndex, int catalogCount) {
  return std::max(0, sequenceIndex) % std::max(1, catalogCount);
}
int ResolveCatalogCountFromRoster(const ZibboQuestParticipantRoster* roster);
}  // namespace ZibboQuestAvatarIndexHelper

// The quest's authored definitions, content/quest/runtime_definitions.yaml, loaded once on first
// need; until then the stand-by provider loads them before it answers.
namespace ZibboQuestDefinitionAssets {
inline constexpr std::string_view RuntimeDefinitionsAddress = "zibboquest/runtime-definitions";
std::shared_ptr<IZibboQuestOpponentProfileProvider> SimulatedOpponentProfileProvider();
Task<> EnsureInitializedAsync(CancellationToken token = {});
std::shared_ptr<IZibboQuestOpponentProfileProvider> GetResolvedSimulatedOpponentProfileProvider();
void OverrideSimulatedOpponentProfileProviderForTesting(
    std::shared_ptr<IZibboQuestOpponentProfileProvider> provider);
void Reset();
}  // namespace ZibboQuestDefinitionAssets

}  // namespace pondero
