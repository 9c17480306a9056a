/*
 * Builds a client object for each backend service, with the credentials that service is called
 * with. Most factories come from one macro and carry both the key prefix and the player's access
 * token. The three written out at the end carry less: the prefix alone, nothing, or a build key.
 * The clients are returned by value and nothing is cached, so a new call picks up a new token.
 */
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/services/ad_event.h"
#include "game/backend/services/auth.h"
#include "game/backend/services/config.h"
#include "game/backend/services/cross_promotion.h"
#include "game/backend/services/external_event.h"
#include "game/backend/services/game/deletion.h"
#include "game/backend/services/game/event_log.h"
#include "game/backend/services/game/qa.h"
#include "game/backend/services/game/settings.h"
#include "game/backend/services/game/user_tag.h"
#include "game/backend/services/game/wallet.h"
#include "game/backend/services/leaderboard.h"
#include "game/backend/services/level.h"
#include "game/backend/services/profile.h"
#include "game/backend/services/team/chat.h"
#include "game/backend/services/team/help.h"
#include "game/backend/services/team/membership.h"
#include "game/backend/services/team/teams.h"
#include "game/backend/services/team/tournaments.h"
#include "game/backend/services/tournament.h"

namespace pondero {
namespace {

using namespace backend;  // NOLINT(google-build-using-namespace)

// Sets the key prefix and leaves the access token alone, for calls that do not need a player's
// token.
Configuration WithGameId(Service service) {
  Configuration configuration(service);
  configuration.apiKeyPrefix = Authentication::GetApiKeyPrefix();
  return configuration;
}

Configuration ForPlayer(Service service) {
  Configuration configuration = WithGameId(service);
  // The first call gets the provider and the second asks it for the token. The result is stored as
  // a value, so a configuration made earlier keeps its old token after a refresh.
  configuration.accessToken = Authentication::TokenProvider()();
  return configuration;
}

}  // namespace

Configuration ApiUtil::GameApiConfiguration() { return ForPlayer(Service::Game); }

// The client class names its own service through kService, so a line below cannot pair a client
// with another service's configuration. The closing static_assert does nothing but take the
// semicolon written after each use.
#define PLAYER_API(Factory, Class)                                       \
  Class ApiUtil::Factory() { return Class(ForPlayer(Class::kService)); } \
  static_assert(true)

PLAYER_API(UserApi, auth_api::UserRestControllerApi);
PLAYER_API(ProfileApi, profile_api::ProfileRestControllerApi);
PLAYER_API(ProgressLogApi, level_api::ProgressLogRestControllerV2Api);
PLAYER_API(TournamentApi, tournament_api::TournamentRestControllerApi);
PLAYER_API(BuildInfoApi, config_api::BuildInfoRestControllerApi);
PLAYER_API(ProfilerApi, config_api::ProfilerLogRestControllerApi);
PLAYER_API(CrossPromotionApi, cross_promotion_api::CrossPromotionRestControllerV2Api);
PLAYER_API(LeaderboardApi, leaderboard_api::LeaderboardRestControllerApi);
PLAYER_API(RankingApi, leaderboard_api::RankingRestControllerApi);
PLAYER_API(ScoresApi, leaderboard_api::ScoreRestControllerApi);
PLAYER_API(ExternalEventApi, external_event_api::ExternalEventRestControllerApi);
PLAYER_API(AdEventApi, ad_event_api::AdEventRestControllerApi);
// Expands to a method ApiUtil::WalletApi that returns a game_api::WalletRestControllerApi made
// with ForPlayer. Its declaration in the header must match.
PLAYER_API(WalletApi, game_api::WalletRestControllerApi);
PLAYER_API(UserTagApi, game_api::UserTagRestControllerApi);
PLAYER_API(SessionApi, game_api::SessionRestControllerApi);
PLAYER_API(EventLogApi, game_api::EventLogRestControllerApi);
PLAYER_API(TestObservabilityApi, game_api::QATestObservabilityApi);
PLAYER_API(DeletionRequestApi, game_api::DeletionRequestsApi);
PLAYER_API(TeamApi, game_api::TeamRestControllerApi);
// Shares its class name with the client of TournamentApi above. Only the namespace tells them
// apart.
PLAYER_API(TeamTournamentApi, game_api::TournamentRestControllerApi);
PLAYER_API(TeamParticipationApi, game_api::ParticipationRestControllerApi);
PLAYER_API(TeamMemberApi, game_api::MemberRestControllerApi);
PLAYER_API(TeamHelpApi, game_api::HelpRestControllerApi);
PLAYER_API(TeamHelpInventoryApi, game_api::HelpInventoryRestControllerApi);
PLAYER_API(TeamRewardApi, game_api::RewardRestControllerApi);
PLAYER_API(MessageRoomApi, game_api::RoomRestControllerApi);
PLAYER_API(MessageApi, game_api::MessageRestControllerApi);

config_api::GameConfigRestControllerApi ApiUtil::GameConfigApi() {
  return config_api::GameConfigRestControllerApi(WithGameId(Service::Config));
}

config_api::LibraryVersionRestControllerApi ApiUtil::LibraryVersionApi() {
  return config_api::LibraryVersionRestControllerApi();
}

game_api::GameSettingsApi ApiUtil::GameSettingsApi(std::string_view buildKey) {
  // Text of nothing but spaces is refused too. Otherwise the key is trimmed, so " abc " is sent as
  // "abc".
  if (IsBlank(buildKey)) throw ArgumentError("A build key is required for the Game Settings API.");
  Configuration configuration(Service::Game);
  configuration.AddApiKey(kBuildKeyHeader, std::string(Trim(buildKey)));
  // The class needs its namespace here, because the bare name would find this method.
  return game_api::GameSettingsApi(configuration);
}

}  // namespace pondero
