/*
 * Looks up public profiles for a list of user ids and answers who the signed-in user is. The
 * lookup cleans the list, sends it batch by batch through the call runner, and gathers the replies
 * in one collection keyed by user id. The identity part turns a missing sign-in or a failed read
 * into "not ready" or an empty id instead of an exception.
 */
#include "game/arena/backend/profile_directory.h"

#include <set>

#include "engine/base/strings.h"
#include "game/arena/backend/tournament_client.h"
#include "game/arena/model/board_loader.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"

namespace pondero {

namespace profile_api = backend::profile_api;

ZibboArenaPublicProfile TarvoZibboArenaModelMapper::ToProfile(
    const std::optional<profile_api::PublicProfile>& profile) {
  if (!profile) throw FormatError("The public profile reply is empty.");
  std::optional<std::string> name;
  if (profile->displayName) {
    const std::string trimmed(Trim(*profile->displayName));
    // The name is lowered only for the comparison, so the prefix itself has to be in lower case to
    // match. "  Ann " is kept as "Ann".
    if (!trimmed.empty() && !ToLower(trimmed).starts_with(PLACEHOLDER_NAME_PREFIX)) name = trimmed;
  }
  return {profile->userId, name, std::max(0, profile->avatarIconIndex)};
}

TarvoZibboArenaProfileDirectory::TarvoZibboArenaProfileDirectory(
    std::shared_ptr<TarvoZibboArenaLazyClient<Api>> api,
    std::shared_ptr<TarvoZibboArenaCallRunner> runner)
    : _api(std::move(api)), _runner(std::move(runner)) {
  if (!_api) throw ArgumentError("api: the service client is required.");
  if (!_runner) throw ArgumentError("runner: the call runner is required.");
}

Task<ZibboArenaCallResult<ZibboArenaProfiles>> TarvoZibboArenaProfileDirectory::GetProfilesAsync(
    std::vector<Guid> userIds, CancellationToken token) {
  using Result = ZibboArenaCallResult<ZibboArenaProfiles>;
  std::vector<Guid> ids;
  std::set<Guid> seen;
  for (const Guid& id : userIds) {
    // Empty ids are dropped and a repeated id keeps its first place, so no id is asked for twice.
    if (!id.IsEmpty() && seen.insert(id).second) ids.push_back(id);
  }
  ZibboArenaProfiles profiles;
  // Nothing to ask for is a success with no profiles, and needs no request.
  if (ids.empty()) co_return Result::Success(profiles);
  bool anySucceeded = false;
  std::optional<Result> firstFailure;
  const auto api = _api;
  // 120 ids give batches of 50, 50 and 20. Each passes through the runner on its own, with its own
  // deadline, and a failed batch does not stop the ones after it.
  for (const auto& batch : InBatches(ids, MAX_IDS_PER_REQUEST)) {
    if (token.IsCancelled()) break;
    using Reply = std::optional<std::vector<profile_api::PublicProfile>>;
    const auto result = co_await _runner->RunAsync<Reply, List<ZibboArenaPublicProfile>>(
        TarvoZibboArenaCall::Profiles,
        [api, batch](CancellationToken t) -> Task<Reply> {
          return api->Client()->PublicProfilesOfAsync(batch, t);
        },
        [](const Reply& reply) -> std::optional<List<ZibboArenaPublicProfile>> {
          List<ZibboArenaPublicProfile> mapped;
          // A missing list counts as an empty one, and entries without a user id are skipped,
          // since they could not be keyed.
          for (const auto& profile : reply.value_or(std::vector<profile_api::PublicProfile>{})) {
            if (!profile.userId.IsEmpty())
              mapped.push_back(TarvoZibboArenaModelMapper::ToProfile(profile));
          }
          return mapped;
        },
        [api]() -> Task<> { return api->RefreshAuthAsync(); }, token);
    if (result.IsSuccess()) {
      anySucceeded = true;
      for (const auto& profile : result.Value.value_or(List<ZibboArenaPublicProfile>{})) {
        profiles[profile.UserId] = profile;
      }
    } else if (!firstFailure) {
      firstFailure = result.As<ZibboArenaProfiles>();
    }
  }
  // Cancellation wins over what was gathered: even if earlier batches succeeded, their profiles
  // are not returned.
  if (token.IsCancelled()) {
    co_return Result::Failure(ZibboArenaCallStatus::NoConnection, "Profiles: cancelled");
  }
  // Partial results count as success: if the second of three batches fails, the profiles of the
  // other two are returned and the missing ids are simply absent. Only when no batch succeeded is
  // the earliest failure reported.
  if (!firstFailure || anySucceeded) co_return Result::Success(profiles);
  co_return *firstFailure;
}

std::shared_ptr<TarvoZibboArenaLazyClient<profile_api::ProfileRestControllerApi>>
MakeTarvoZibboArenaProfileApi() {
  return std::make_shared<TarvoZibboArenaLazyClient<profile_api::ProfileRestControllerApi>>(
      [] { return ApiUtil::ProfileApi(); });
}

TarvoZibboArenaUserIdentity::TarvoZibboArenaUserIdentity()
    : TarvoZibboArenaUserIdentity(&TarvoZibboArenaAuthCheck::IsAuthenticated, &ReadTarvoUserId) {}

TarvoZibboArenaUserIdentity::TarvoZibboArenaUserIdentity(std::function<bool()> isAuthenticated,
                                                         std::function<Guid()> readUserId)
    : _isAuthenticated(std::move(isAuthenticated)), _readUserId(std::move(readUserId)) {
  if (!_isAuthenticated) throw ArgumentError("isAuthenticated is required.");
  if (!_readUserId) throw ArgumentError("readUserId is required.");
}

bool TarvoZibboArenaUserIdentity::IsReady() {
  try {
    // UserId gives an empty id on an exception, so a failed read also means not ready.
    return _isAuthenticated() && !UserId().IsEmpty();
  } catch (const std::exception&) {
    return false;
  }
}

Guid TarvoZibboArenaUserIdentity::UserId() {
  try {
    return _readUserId();
  } catch (const std::exception&) {
    return {};
  }
}

Guid TarvoZibboArenaUserIdentity::ReadTarvoUserId() {
  const auto authentication = ApiUtil::Authentication();
  // An empty id stands for having no authentication object yet.
  return authentication ? authentication->User().id : Guid{};
}

}  // namespace pondero
