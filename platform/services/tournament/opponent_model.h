#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"

namespace platform::tournament {

// A simulated opponent plays levels over the day of its match, winning some and losing some, and
// scores its wins by the streak as a player does. What it has scored by a moment follows from its
// seed alone, so a ranking read at any time is the same ranking, and a place is earned by then.
struct OpponentScore {
  int64_t score = 0;
  engine::DateTime updatedAt;  // of the last win that scored; the match's start before the first
};

OpponentScore ScoreAt(uint64_t seed, engine::DateTime matchStart, engine::DateTime matchEnd,
                      engine::DateTime now, int64_t maxScore);

// A name and a picture for the opponent, of our own making. Never a placeholder name. The name is
// in the language that the request asked for, by its code ("ar"), and in English for any other.
std::string OpponentName(uint64_t seed, std::string_view language = {});
int OpponentAvatar(uint64_t seed);

// A seed from a match and a seat, the same on every run.
uint64_t OpponentSeed(const std::string& matchId, int seat);

}  // namespace platform::tournament
