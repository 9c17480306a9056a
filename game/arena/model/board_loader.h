#pragma once

#include <map>
#include <memory>

#include "game/arena/model/arena_callbacks.h"
#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_ports.h"

namespace pondero {

struct ZibboArenaBoardRow {
  int Rank = 0;
  int64_t Score = 0;
  Guid UserId;
  std::optional<std::string> DisplayName;
  int AvatarIndex = 0;
  bool IsSelf = false;
};

struct ZibboArenaBoard {
  List<ZibboArenaBoardRow> Rows;
  bool IsOffline = false;  // the last stored board, as the ranking could not be read
  std::optional<DateTime> LoadedAtUtc;
};

// Reads a match's ranking with names and avatars, keeps it in the record, and serves the kept one
// when the server cannot be read.
class ZibboArenaBoardLoader : public Owner {
 public:
  static constexpr int MAX_PROFILES_PER_REQUEST = 50;

  ZibboArenaBoardLoader(std::shared_ptr<IZibboArenaTournamentClient> tournament,
                        std::shared_ptr<IZibboArenaProfileDirectory> profiles,
                        std::shared_ptr<IZibboArenaClock> clock, std::function<void()> save,
                        std::function<bool()> isRetired);

  // A cancelled token ends the wait; the read goes on and still stores its board.
  Task<ZibboArenaBoard> LoadAsync(ZibboArenaRecordPtr record, CancellationToken token = {});
  static ZibboArenaBoard EmptyBoard() { return {}; }
  static List<ZibboArenaBoardRow> ToRows(const List<ZibboArenaBoardRowData>& rows);

 private:
  Task<ZibboArenaBoard> ReadAsync(ZibboArenaRecordPtr record);
  Task<> CacheProfilesAsync(std::vector<Guid> userIds, Guid self);

  std::shared_ptr<IZibboArenaTournamentClient> _tournament;
  std::shared_ptr<IZibboArenaProfileDirectory> _profiles;
  std::shared_ptr<IZibboArenaClock> _clock;
  std::function<void()> _save;
  std::function<bool()> _isRetired;
  std::map<Guid, ZibboArenaPublicProfile> _profileCache;
};

// The batches of at most `size` ids, in their order: how every lookup of many users is sent.
std::vector<std::vector<Guid>> InBatches(const std::vector<Guid>& ids, size_t size);

}  // namespace pondero
