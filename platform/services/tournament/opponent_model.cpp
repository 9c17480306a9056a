#include "platform/services/tournament/opponent_model.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::tournament {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// splitmix64: small, and the same everywhere.
struct Dice {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53); }
  int Between(int low, int high) { return low + static_cast<int>(Next() % (high - low + 1)); }
};

struct Habit {
  int sessions[2];  // how many times a day it comes back, at least and at most
  int levels[2];    // levels in one sitting
  double winRate;
  double quitsAfterHours;  // stops coming back after so long; 0 never stops
};

// Quitters try a few levels and leave; casual players drop in; steady ones keep at it; racers
// chase the top of the board.
constexpr std::array<Habit, 4> kHabits = {{
    {{1, 2}, {1, 5}, 0.55, 2.0},
    {{2, 4}, {2, 6}, 0.65, 0.0},
    {{4, 7}, {4, 10}, 0.75, 0.0},
    {{8, 12}, {8, 18}, 0.88, 0.0},
}};
constexpr std::array<int, 4> kHabitShare = {30, 35, 25, 10};  // per hundred
constexpr std::array<int, 5> kLadder = {1, 5, 10, 20, 100};

const Habit& HabitOf(Dice& dice) {
  int roll = dice.Between(0, 99);
  for (size_t i = 0; i < kHabits.size(); ++i) {
    if (roll < kHabitShare[i]) return kHabits[i];
    roll -= kHabitShare[i];
  }
  return kHabits.back();
}

constexpr std::array<std::string_view, 24> kFirst = {
    "Mossy",  "Brisk", "Pebble", "Dusty",  "Sunny",  "Velvet", "Crumpet", "Tidy",
    "Lofty",  "Zesty", "Quiet",  "Plucky", "Breezy", "Curly",  "Jolly",   "Misty",
    "Nimble", "Rusty", "Sleepy", "Tangy",  "Witty",  "Frosty", "Gusty",   "Minty"};
constexpr std::array<std::string_view, 24> kSecond = {
    "Heron",  "Lantern", "Otter",  "Teapot", "Comet",   "Badger", "Walrus", "Pickle",
    "Marble", "Falcon",  "Turnip", "Kettle", "Gecko",   "Puffin", "Noodle", "Acorn",
    "Beetle", "Mango",   "Quokka", "Ferret", "Biscuit", "Magpie", "Sprout", "Yak"};
// The same kind of names in Arabic, masculine nouns and the adjectives that agree with them.
constexpr std::array<std::string_view, 24> kArabicFirst = {
    "مرح",  "نشيط",  "هادئ", "لامع", "مشمس", "ناعم",  "أنيق", "رشيق",
    "شجاع", "فضولي", "ظريف", "سعيد", "ذكي",  "نعسان", "حالم", "سريع",
    "لطيف", "مشاكس", "جريء", "خجول", "صبور", "نبيه",  "بهيج", "ضاحك"};
constexpr std::array<std::string_view, 24> kArabicSecond = {
    "بلشون", "فانوس", "قندس", "إبريق", "مذنّب",   "غرير",  "فيل",  "خيار",
    "كوكب",  "صقر",   "لفت",  "وعاء",  "وزغ",    "ببغاء", "نمر",  "بلوط",
    "جدجد",  "قنفذ",  "كنغر", "نمس",   "بسكويت", "غراب",  "برعم", "ثور"};

}  // namespace

OpponentScore ScoreAt(uint64_t seed, DateTime matchStart, DateTime matchEnd, DateTime now,
                      int64_t maxScore) {
  OpponentScore result{0, matchStart};
  if (now <= matchStart) return result;
  const DateTime until = std::min(now, matchEnd);
  Dice dice{seed};
  const Habit& habit = HabitOf(dice);
  const double hours = std::max((matchEnd - matchStart).TotalHours(), 0.1);
  const double activeHours =
      habit.quitsAfterHours > 0 ? std::min(hours, habit.quitsAfterHours) : hours;
  const int sessions = dice.Between(habit.sessions[0], habit.sessions[1]);
  // Sittings come in order over the active part of the day, each at a random point of its share.
  int streak = 0;
  for (int s = 0; s < sessions; ++s) {
    const double share = activeHours / sessions;
    DateTime at = matchStart + TimeSpan::FromHours(share * (s + dice.Unit()));
    const int levels = dice.Between(habit.levels[0], habit.levels[1]);
    for (int l = 0; l < levels; ++l) {
      at += TimeSpan::FromSeconds(dice.Between(90, 300));
      const bool won = dice.Unit() < habit.winRate;
      if (at > until) return result;
      if (!won) {
        streak = 0;
        continue;
      }
      const int64_t points = kLadder[std::min<size_t>(streak, kLadder.size() - 1)];
      ++streak;
      if (result.score + points > maxScore) return result;
      result.score += points;
      result.updatedAt = at;
    }
  }
  return result;
}

std::string OpponentName(uint64_t seed, std::string_view language) {
  Dice dice{seed ^ 0x5EEDULL};
  const size_t first = dice.Next() % kFirst.size();
  const size_t second = dice.Next() % kSecond.size();
  // Arabic puts the adjective after its noun.
  if (language == "ar")
    return std::string(kArabicSecond[second]) + " " + std::string(kArabicFirst[first]);
  return std::string(kFirst[first]) + " " + std::string(kSecond[second]);
}

int OpponentAvatar(uint64_t seed) {
  Dice dice{seed ^ 0xA7A7ULL};
  return static_cast<int>(dice.Next() % 12);
}

uint64_t OpponentSeed(const std::string& matchId, int seat) {
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (const char c : matchId) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  Dice dice{hash ^ (static_cast<uint64_t>(seat) << 32)};
  return dice.Next();
}

}  // namespace platform::tournament
