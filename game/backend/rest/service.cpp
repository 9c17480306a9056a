/*
 * Keeps one row of fixed settings for each backend service and hands out a row by reference.
 * ProfileOf turns the Service value straight into an index and does not look at the row's id, so
 * the rows must stand in the enum's order. A service added in the middle of the enum needs its row
 * at the same place.
 */
#include "game/backend/rest/service.h"

namespace pondero::backend {
namespace {

using enum Generation;
using enum NullRule;

// Shared by the rows whose second server listens on port 8080; ProfanityCheck uses port 8000 and
// so spells out its own.
constexpr std::string_view kLocal = "http://localhost:8080";

// clang-format off
constexpr ServiceProfile kProfiles[kServiceCount] = {
    {Service::Auth,           "Tarvo.BAuthServer",        "auth",           "40.0.0",  Newer, Skip, kLocal},
    {Service::Game,           "Tarvo.BGameApi",           "game",           "11.0.0",  Newer, Fail, ""},
    {Service::Profile,        "Tarvo.BProfileApi",        "profile",        "30.0.0",  Older, Fail, ""},
    {Service::Level,          "Tarvo.BLevelApi",          "level",          "114.0.0", Newer, Skip, kLocal},
    {Service::Tournament,     "Tarvo.BTournamentApi",     "tournament",     "88.0.0",  Older, Skip, kLocal},
    {Service::Config,         "Tarvo.BConfigApi",         "config",         "21.0.0",  Older, Skip, ""},
    {Service::CrossPromotion, "Tarvo.BCrossPromotionApi", "crossPromotion", "1.2.5",   Older, Fail, ""},
    {Service::Leaderboard,    "Tarvo.BLeaderboardApi",    "leaderboard",    "1.4.7",   Newer, Fail, ""},
    {Service::Activity,       "Tarvo.BActivityApi",       "activity",       "19.0.0",  Older, Fail, "="},
    {Service::AdEvent,        "Tarvo.BAdEventService",    "adEvent",        "11.0.0",  Older, Fail, kLocal, "/ad-events"},
    {Service::ExternalEvent,  "Tarvo.BExternalEventApi",  "externalEvent",  "1.0",     Older, Fail, kLocal},
    {Service::ProfanityCheck, "Tarvo.BProfanityCheckApi", "profanityCheck", "1.0.0",   Older, Fail, "http://localhost:8000"},
};
// clang-format on

}  // namespace

// Service::Level has the value 3 and so yields the fourth row. The table is static, so the
// reference stays good for the whole run.
const ServiceProfile& ProfileOf(Service service) { return kProfiles[static_cast<int>(service)]; }

}  // namespace pondero::backend
