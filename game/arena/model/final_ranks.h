/*
 * Declares the resolver for the ranks of ended matches; ResolveAsync is the entry point and takes
 * the private steps record by record.
 */
#pragma once

#include <memory>

#include "game/arena/model/arena_callbacks.h"
#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_observer.h"
#include "game/arena/model/arena_ports.h"
#include "game/arena/model/reward_book.h"

namespace pondero {

// Reads the place of each ended match once the server calls it finished, stores it for good and
// registers its rank reward.
class ZibboArenaFinalRanks : public Owner {
 public:
  ZibboArenaFinalRanks(std::shared_ptr<IZibboArenaTournamentClient> tournament,
                       std::shared_ptr<IZibboArenaClock> clock,
                       std::shared_ptr<ZibboArenaRewardBook> rewardBook,
                       std::shared_ptr<IZibboArenaEventObserver> observer,
                       ZibboArenaServiceCallbacks callbacks);

  // The token is checked between records, so a record already started is not cut short by it.
  Task<> ResolveAsync(CancellationToken token = {});

 private:
  // True lets the run go on to the next record, even if this one stays unresolved; false ends it.
  Task<bool> ResolveRecordAsync(ZibboArenaRecordPtr record);
  // Expects a record without a FinalRank; changes it, saves it and tells the observer.
  void ApplyFinalRank(ZibboArenaRecordData& record, const List<ZibboArenaRankRow>& rows);
  template <class T>
  bool ContinuesAfterRefusal(const ZibboArenaCallResult<T>& reply,
                             const ZibboArenaRecordData& record, std::string_view what);

  std::shared_ptr<IZibboArenaTournamentClient> _tournament;
  std::shared_ptr<IZibboArenaClock> _clock;
  std::shared_ptr<ZibboArenaRewardBook> _rewardBook;
  std::shared_ptr<IZibboArenaEventObserver> _observer;
  ZibboArenaServiceCallbacks _callbacks;
};

}  // namespace pondero
