#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "game/backend/services/api_classes.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace backend {
class Authentication;
class Configuration;
class ILogger;
class IpCheckService;
struct OfferClaimSummary;
}  // namespace backend

// The way to every backend service:
//
//   const Json value = co_await ApiUtil::WalletApi().GetValueAsync("key");
class ApiUtil {
 public:
  // Without a logger the present one stays, which at first writes to the console.
  static void Init(const std::string& gameId, const std::filesystem::path& dataDirectory,
                   std::shared_ptr<backend::ILogger> logger = {});
  static std::string& GameId();
  static std::shared_ptr<backend::ILogger>& Logger();
  // Null before Init.
  static std::shared_ptr<backend::Authentication> Authentication();
  static backend::IpCheckService& IpCheckApi();

  // Each is new, and carries the game id and the token of this moment: ask again after a refresh.
  // Before Init they throw InvalidOperationError.
  static backend::Configuration GameApiConfiguration();
  static backend::auth_api::UserRestControllerApi UserApi();
  static backend::profile_api::ProfileRestControllerApi ProfileApi();
  static backend::level_api::ProgressLogRestControllerV2Api ProgressLogApi();
  static backend::tournament_api::TournamentRestControllerApi TournamentApi();
  static backend::config_api::BuildInfoRestControllerApi BuildInfoApi();
  static backend::config_api::ProfilerLogRestControllerApi ProfilerApi();
  static backend::cross_promotion_api::CrossPromotionRestControllerV2Api CrossPromotionApi();
  static backend::leaderboard_api::LeaderboardRestControllerApi LeaderboardApi();
  static backend::leaderboard_api::RankingRestControllerApi RankingApi();
  static backend::leaderboard_api::ScoreRestControllerApi ScoresApi();
  static backend::external_event_api::ExternalEventRestControllerApi ExternalEventApi();
  static backend::ad_event_api::AdEventRestControllerApi AdEventApi();
  static backend::game_api::WalletRestControllerApi WalletApi();
  static backend::game_api::UserTagRestControllerApi UserTagApi();
  static backend::game_api::SessionRestControllerApi SessionApi();
  static backend::game_api::EventLogRestControllerApi EventLogApi();
  static backend::game_api::QATestObservabilityApi TestObservabilityApi();
  static backend::game_api::DeletionRequestsApi DeletionRequestApi();
  static backend::game_api::TeamRestControllerApi TeamApi();
  static backend::game_api::TournamentRestControllerApi TeamTournamentApi();
  static backend::game_api::ParticipationRestControllerApi TeamParticipationApi();
  static backend::game_api::MemberRestControllerApi TeamMemberApi();
  static backend::game_api::HelpRestControllerApi TeamHelpApi();
  static backend::game_api::HelpInventoryRestControllerApi TeamHelpInventoryApi();
  static backend::game_api::RewardRestControllerApi TeamRewardApi();
  static backend::game_api::RoomRestControllerApi MessageRoomApi();
  static backend::game_api::MessageRestControllerApi MessageApi();

  // With the game id alone, with nothing at all, and with a build key.
  static backend::config_api::GameConfigRestControllerApi GameConfigApi();
  static backend::config_api::LibraryVersionRestControllerApi LibraryVersionApi();
  static backend::game_api::GameSettingsApi GameSettingsApi(std::string_view buildKey);

  // The reward service (offers/offer_records.h). The tasks report every failure, bad arguments too.
  static std::string GetClaimOfferUrl();
  static Task<bool> PartnerOfferExistsAsync(std::string gameId = {});
  static Task<std::vector<backend::OfferClaimSummary>> GetOfferClaimSummaryAsync();
  static Task<std::vector<backend::OfferClaimSummary>> GetOfferClaimSummaryAsync(
      std::string offerSpecId);
  static Task<std::optional<Guid>> GetOfferIdByAppAndDeviceAsync(std::string appId,
                                                                 std::string deviceId);

  // Holds the access token: keep it out of logs.
  static std::string TournamentApiWebSocketUrl();
};

}  // namespace pondero
