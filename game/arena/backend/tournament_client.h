/*
 * Declares the arena's tournament client and the functions that turn the service's optional reply
 * models into the arena's own types. The client and its helpers hold the API and the call runner
 * through shared pointers, and the client's private Call template takes one function to make a
 * request and another to map its reply.
 */
#pragma once

#include <memory>

#include "game/arena/backend/lazy_client.h"
#include "game/backend/services/tournament.h"

namespace pondero {

// Which replies the arena believes, and how it reads them.
namespace TarvoZibboArenaModelMapper {
inline constexpr auto PLACEHOLDER_NAME_PREFIX = "user-";
DateTime ServerTimeRangeStartUtc();
DateTime ServerTimeRangeEndUtc();

namespace tournament_api = backend::tournament_api;
ZibboArenaEventInfo ToEventInfo(const std::optional<tournament_api::EventInfo>& info);
std::optional<ZibboArenaEventWindow> ToEventWindow(
    const std::optional<tournament_api::Event>& event);
// Takes the whole list of tournaments together with the id of the wanted one, and its result can
// say that there is no schedule.
std::optional<ZibboArenaTournamentSchedule> ToSchedule(
    const std::optional<std::vector<tournament_api::Tournament>>& tournaments, Guid tournament);
ZibboArenaServerPlayer ToServerPlayer(const std::optional<tournament_api::Player>& player);
// The optional result can express having no player, which the plain return type of ToServerPlayer
// cannot.
std::optional<ZibboArenaServerPlayer> ToOpenPlayerOrNull(
    const std::optional<tournament_api::Player>& player);
ZibboArenaMatchInfo ToMatchInfo(const std::optional<tournament_api::Match>& match);
List<ZibboArenaRankRow> ToRankRows(const std::optional<std::vector<tournament_api::Rank>>& ranks);
}  // namespace TarvoZibboArenaModelMapper

// The tournament port over the tournament service's client.
class TarvoZibboArenaTournamentClient final : public IZibboArenaTournamentClient {
 public:
  using Api = backend::tournament_api::TournamentRestControllerApi;
  TarvoZibboArenaTournamentClient(std::shared_ptr<TarvoZibboArenaLazyClient<Api>> api,
                                  std::shared_ptr<TarvoZibboArenaCallRunner> runner);

  ZIBBO_ARENA_TOURNAMENT_CALLS(, override)

 private:
  // TIn and TOut appear in no parameter, so a caller has to name both; the types of invoke and map
  // are deduced.
  template <class TIn, class TOut, class Invoke, class Map>
  Task<ZibboArenaCallResult<TOut>> Call(TarvoZibboArenaCall call, Invoke invoke, Map map,
                                        CancellationToken token);

  std::shared_ptr<TarvoZibboArenaLazyClient<Api>> _api;
  std::shared_ptr<TarvoZibboArenaCallRunner> _runner;
};

using TarvoZibboArenaTournamentApi =
    TarvoZibboArenaLazyClient<backend::tournament_api::TournamentRestControllerApi>;
std::shared_ptr<TarvoZibboArenaTournamentApi> MakeTarvoZibboArenaTournamentApi();

}  // namespace pondero
