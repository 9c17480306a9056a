#pragma once

// The classes that ApiUtil hands out. Include the header of the service that you call.
namespace pondero::backend {
namespace ad_event_api {
class AdEventRestControllerApi;
}  // namespace ad_event_api
namespace auth_api {
class UserRestControllerApi;
}  // namespace auth_api
namespace config_api {
class BuildInfoRestControllerApi;
class GameConfigRestControllerApi;
class LibraryVersionRestControllerApi;
class ProfilerLogRestControllerApi;
}  // namespace config_api
namespace cross_promotion_api {
class CrossPromotionRestControllerV2Api;
}  // namespace cross_promotion_api
namespace external_event_api {
class ExternalEventRestControllerApi;
}  // namespace external_event_api
namespace game_api {
class DeletionRequestsApi;
class EventLogRestControllerApi;
class GameSettingsApi;
class HelpInventoryRestControllerApi;
class HelpRestControllerApi;
class MemberRestControllerApi;
class MessageRestControllerApi;
class ParticipationRestControllerApi;
class QATestObservabilityApi;
class RewardRestControllerApi;
class RoomRestControllerApi;
class SessionRestControllerApi;
class TeamRestControllerApi;
class TournamentRestControllerApi;
class UserTagRestControllerApi;
class WalletRestControllerApi;
}  // namespace game_api
namespace leaderboard_api {
class LeaderboardRestControllerApi;
class RankingRestControllerApi;
class ScoreRestControllerApi;
}  // namespace leaderboard_api
namespace level_api {
class ProgressLogRestControllerV2Api;
}  // namespace level_api
namespace profile_api {
class ProfileRestControllerApi;
}  // namespace profile_api
namespace tournament_api {
class TournamentRestControllerApi;
}  // namespace tournament_api
}  // namespace pondero::backend
