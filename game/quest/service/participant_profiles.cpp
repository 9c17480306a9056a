#include "game/quest/service/participant_profiles.h"

#include <filesystem>

#include "engine/base/data_node.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "game/quest/service/opponent_simulation.h"

namespace pondero {
namespace {

// count entries of i mod domain, shuffled: each pool entry is used about equally often.
List<int> ShuffledIndices(int count, int domainSize, IZibboQuestRandomProvider& random) {
  // A domain of at least 1 keeps the modulo below from dividing by zero; an empty pool then yields
  // index 0 for every entry.
  const int domain = std::max(1, domainSize);
  List<int> indices;
  // With count 7 and domain 3 this gives 0 1 2 0 1 2 0, so no index is used more than once oftener
  // than another.
  for (int i = 0; i < count; ++i) indices.push_back(i % domain);
  ZibboQuestShuffleUtility::Shuffle(indices, random);
  return indices;
}

}  // namespace

const List<std::string>& ZibboQuestOpponentNicknamePool::DefaultBaseNicknames() {
  // Position matters as well as content: a seeded draw yields indices into this list, so
  // reordering or resizing it changes the names that an existing run id resolves to.
  static const List<std::string> names{{"Ava",  "Milo", "Nora", "Leo", "Lina", "Arda", "Mina",
                                        "Theo", "Ece",  "Noah", "Ivy", "Kaan", "Luna", "Emir",
                                        "Zoe",  "Alp",  "Maya", "Eli", "Ada",  "Can"}};
  return names;
}

std::string ZibboQuestOpponentNicknamePool::ResolveNickname(int poolIndex) const {
  // The empty case has to be handled before the clamp, whose upper bound would otherwise be -1,
  // below its lower bound.
  if (_names.empty()) return "Player";
  return _names[std::clamp(poolIndex, 0, _names.Count() - 1)];
}

Task<List<ZibboQuestParticipantProfile>>
SimulatedZibboQuestOpponentProfileProvider::GetOpponentProfilesAsync(
    ZibboQuestOpponentProfileRequest request, CancellationToken token) {
  token.ThrowIfCancelled();
  List<ZibboQuestParticipantProfile> profiles;
  if (request.OpponentCount == 0) co_return profiles;
  // Separate salts give the two shuffles different seeds. Both shuffle the same number of entries,
  // so with one common seed they would apply the same permutation, and base nickname 0 would come
  // with avatar 0 in every run.
  SystemZibboQuestRandomProvider avatarRandom(
      ZibboQuestRunSeed::CreateWithSalt(request.RunId, request.RunStartedAtUtc, AvatarShuffleSalt));
  SystemZibboQuestRandomProvider nicknameRandom(ZibboQuestRunSeed::CreateWithSalt(
      request.RunId, request.RunStartedAtUtc, NicknameShuffleSalt));
  const List<int> avatars = ShuffledIndices(request.OpponentCount, _avatarCount, avatarRandom);
  const List<int> nicknames =
      ShuffledIndices(request.OpponentCount, _nicknamePool.NicknameCount(), nicknameRandom);
  // Ids count from 1 and are padded to three digits, so up to opponent-999 their text order equals
  // their numeric order. An avatar count of 0 still gives avatar index 0.
  for (int i = 0; i < request.OpponentCount; ++i)
    profiles.push_back({fmt::format("opponent-{:03}", i + 1),
                        _nicknamePool.ResolveNickname(nicknames[i]),
                        std::clamp(avatars[i], 0, std::max(0, _avatarCount - 1))});
  co_return profiles;
}

TarvoZibboQuestParticipantProfileProvider::TarvoZibboQuestParticipantProfileProvider(
    std::function<IZibboQuestPlayerProfile&()> playerProfileService,
    std::shared_ptr<IZibboQuestOpponentProfileProvider> opponentProfileProvider)
    : _playerProfileService(std::move(playerProfileService)),
      _opponentProfileProvider(std::move(opponentProfileProvider)) {
  // The members are tested, not the parameters, because the parameters have already been moved
  // from.
  if (!_playerProfileService) throw ArgumentError("playerProfileService");
  if (!_opponentProfileProvider) throw ArgumentError("opponentProfileProvider");
}

Task<ZibboQuestParticipantRoster> TarvoZibboQuestParticipantProfileProvider::GetProfilesAsync(
    ZibboQuestParticipantProfileRequest request, CancellationToken token) {
  token.ThrowIfCancelled();
  // The service is looked up through the function on each call rather than kept from construction.
  // A failed read, an absent profile and an incomplete one all end in the same exception, before
  // any opponent is drawn.
  const ZibboQuestProfileReadResult read = co_await _playerProfileService().GetProfileAsync(token);
  if (!read.IsSuccess || !read.Profile || !read.Profile->IsComplete)
    throw InvalidOperationError(
        "A completed player profile is required before starting Zibbo Quest.");
  // One place belongs to the local player: 100 participants ask for 99 opponents. The request
  // holds at least 1 participant, so the count cannot fall below 0.
  List<ZibboQuestParticipantProfile> opponents =
      co_await _opponentProfileProvider->GetOpponentProfilesAsync(
          {request.TotalParticipants - 1, request.RunId, request.RunStartedAtUtc}, token);
  co_return ZibboQuestParticipantRoster{
      {"local-player", read.Profile->DisplayName, read.Profile->AvatarIndex}, std::move(opponents)};
}

// Infers a catalogue size that covers every avatar index in the roster, and never less than the
// fallback of 6: a highest index of 8 gives 9, a highest index of 3 gives 6.
int ZibboQuestAvatarIndexHelper::ResolveCatalogCountFromRoster(
    const ZibboQuestParticipantRoster* roster) {
  if (!roster) return FallbackCatalogAvatarCount;
  int highest = roster->LocalPlayerProfile.AvatarIndex;
  for (const ZibboQuestParticipantProfile& opponent : roster->OpponentProfiles)
    highest = std::max(highest, opponent.AvatarIndex);
  return std::max(FallbackCatalogAvatarCount, highest + 1);
}

namespace ZibboQuestDefinitionAssets {
namespace {

struct State {
  std::shared_ptr<IZibboQuestOpponentProfileProvider> provider, override, lazy;
  bool isInitialized = false;
  std::optional<Task<>> initializeTask;
};

State& Self() { return Global<State>(); }

// Loads first, then hands the request on.
class LazySimulatedOpponentProfileProvider final : public IZibboQuestOpponentProfileProvider {
 public:
  Task<List<ZibboQuestParticipantProfile>> GetOpponentProfilesAsync(
      ZibboQuestOpponentProfileRequest request, CancellationToken token) override {
    co_await EnsureInitializedAsync(token);
    co_return co_await GetResolvedSimulatedOpponentProfileProvider()->GetOpponentProfilesAsync(
        request, token);
  }
};

Task<> LoadAsync(CancellationToken token) {
  token.ThrowIfCancelled();
  const std::filesystem::path file = AssetPath("content/quest/runtime_definitions.yaml");
  if (!std::filesystem::exists(file))
    throw InvalidOperationError(fmt::format(
        "Missing Zibbo Quest runtime definitions at address '{}'.", RuntimeDefinitionsAddress));
  const DataNode definitions = LoadYaml(file);
  definitions.AllowKeys({"opponentNicknamePool"});
  // A definitions file without a pool of its own names the opponents from the built-in list.
  ZibboQuestOpponentNicknamePool pool = ZibboQuestOpponentNicknamePool::CreateDefault();
  // A list in the file replaces the built-in names instead of adding to them. If it is present but
  // empty, every opponent is called "Player".
  if (const DataNode names = definitions["opponentNicknamePool"]; names && !names.IsNull()) {
    List<std::string> list;
    for (const DataNode& name : names.Items()) list.push_back(name.AsString());
    pool = ZibboQuestOpponentNicknamePool(std::move(list));
  }
  // The count is read once per load and stays fixed in the provider until a Reset leads to a new
  // load.
  const int avatarCount = Seam<IZibboQuestPlayerProfile>().AvatarCount();
  if (avatarCount < 1)
    throw InvalidOperationError(
        "Zibbo Quest runtime definitions must reference a non-empty PlayerProfileAvatarCatalog.");
  // The provider is stored before the flag is set, and only after all checks have passed, so a
  // load that throws leaves the state uninitialized.
  Self().provider =
      std::make_shared<SimulatedZibboQuestOpponentProfileProvider>(std::move(pool), avatarCount);
  Self().isInitialized = true;
  co_return;
}

}  // namespace

std::shared_ptr<IZibboQuestOpponentProfileProvider> SimulatedOpponentProfileProvider() {
  if (Self().override) return Self().override;
  if (!Self().lazy) Self().lazy = std::make_shared<LazySimulatedOpponentProfileProvider>();
  return Self().lazy;
}

Task<> EnsureInitializedAsync(CancellationToken token) {
  State& self = Self();
  if (self.isInitialized) return {};
  if (self.override) {
    self.isInitialized = true;
    return {};
  }
  // One load for every caller; a failed one stays failed until Reset.
  if (!self.initializeTask) self.initializeTask = LoadAsync(token);
  return *self.initializeTask;
}

std::shared_ptr<IZibboQuestOpponentProfileProvider> GetResolvedSimulatedOpponentProfileProvider() {
  if (Self().isInitialized && Self().provider) return Self().provider;
  if (Self().isInitialized && Self().override) return Self().override;
  throw InvalidOperationError(
      "Zibbo Quest definition assets are not initialized. Call EnsureInitializedAsync before "
      "accessing the simulated "
      "opponent provider.");
}

void OverrideSimulatedOpponentProfileProviderForTesting(
    std::shared_ptr<IZibboQuestOpponentProfileProvider> provider) {
  // Marking the state initialized with an already completed task keeps EnsureInitializedAsync from
  // reading the definitions file.
  Self().override = std::move(provider);
  Self().isInitialized = true;
  Self().initializeTask = Task<>();
}

void Reset() {
  State& self = Self();
  self.provider.reset();
  self.override.reset();
  self.initializeTask.reset();
  self.isInitialized = false;
}

}  // namespace ZibboQuestDefinitionAssets
}  // namespace pondero
