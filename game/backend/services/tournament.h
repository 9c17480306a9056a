#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/tournament_records.h"

namespace pondero::backend::tournament_api {

// Two operations share their names with records, which are therefore written in full.
class TournamentRestControllerApi : public Api {
  API_CLASS(TournamentRestControllerApi, Service::Tournament, kPlayer);
  OPERATION(Event, ActiveEvent, Get("/v1/tournaments/active-event/{tournament}"),
            Path(Guid, tournament));
  OPERATION(Player, ActivePlayer, Get("/v1/tournaments/active-player/{tournament}"),
            Path(Guid, tournament));
  OPERATION(tournament_api::EventInfo, EventInfo, Get("/v1/tournaments/event-info/{tournament}"),
            Path(Guid, tournament));
  OPERATION(Player, JoinTournament, Get("/v1/tournaments/join/{tournament}"),
            Path(Guid, tournament));
  OPERATION(tournament_api::Match, LastMatch, Get("/v1/tournaments/last-match/{tournament}"),
            Path(Guid, tournament));
  OPERATION(void, LeaveTournament, Get("/v1/tournaments/leave/{tournament}"),
            Path(Guid, tournament));
  OPERATION(tournament_api::Match, Match, Get("/v1/tournaments/match/{match}"), Path(Guid, match));
  OPERATION(Array<tournament_api::Match>, Matches, Get("/v1/tournaments/matches/{tournament}"),
            Path(Guid, tournament));
  OPERATION(Event, NextEvent, Get("/v1/tournaments/next-event/{tournament}"),
            Path(Guid, tournament));
  OPERATION(Event, PreviousEvent, Get("/v1/tournaments/previous-event/{tournament}"),
            Path(Guid, tournament));
  OPERATION(Array<Rank>, RanksOfMatch, Get("/v1/tournaments/ranks/{match}"), Path(Guid, match));
  OPERATION(Player, SubmitScore, Post("/v1/tournaments/submit-score"), Query(Guid, player),
            Query(int64_t, score));
  OPERATION(Array<Tournament>, Tournaments, Get("/v1/tournaments"));
  OPERATION(Array<Tournament>, TournamentsOfMine, Get("/v1/tournaments/mine"));
};

class RegionRestControllerApi : public Api {
  API_CLASS(RegionRestControllerApi, Service::Tournament, kAnonymous);
  OPERATION(Array<std::string>, Regions, Get("/regions"));
};

}  // namespace pondero::backend::tournament_api
