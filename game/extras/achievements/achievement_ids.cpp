/*
 * Derives the ids, text keys and targets of achievements from one table. Lookups by type index it
 * through RowOf, and the reverse lookup builds each iOS id in turn and compares.
 */
#include "game/extras/achievements/achievement_ids.h"

#include <array>

namespace pondero {
namespace {

struct Row {
  std::string_view key;  // The games services' ids and the texts are made from it.
  int target;
};

// Rows follow the order of AchievementType, whose value is the index: ThreeDayStreak is 17 and
// finds "3day" with target 3. Inserting a row or an enumerator in one place only would shift all
// that follow.
constexpr std::array<Row, kAchievementCount> kRows{{
    {"first", 0},   {"light", 3},    {"hang", 6},      {"warmup", 10},     {"mistake", 15},
    {"master", 50}, {"streak", 75},  {"hunter", 100},  {"century", 125},   {"err", 0},
    {"clue", 0},    {"beginner", 5}, {"explorer", 10}, {"enthusiast", 20}, {"addict", 30},
    {"maniac", 50}, {"daily", 0},    {"3day", 3},      {"7day", 7},        {"quest", 0},
}};

// A value without a row makes at() throw; a negative one becomes a huge index and throws too.
const Row& RowOf(AchievementType type) { return kRows.at(static_cast<size_t>(type)); }

}  // namespace

// Does not check the range, so a bad value shows only once its row is looked up.
AchievementType AchievementAt(int value) { return static_cast<AchievementType>(value); }

std::string AchievementIds::Name(AchievementType type) { return EnumName(type); }

std::optional<std::string> AchievementIds::GetAndroidId(AchievementType type) {
  return "pondero.achievement." + std::string(RowOf(type).key);
}

std::optional<std::string> AchievementIds::GetIosId(AchievementType type) {
  return "ach_pondero_" + std::string(RowOf(type).key);
}

int AchievementIds::GetTarget(AchievementType type) { return RowOf(type).target; }

std::optional<AchievementType> AchievementIds::GetTypeFromIosId(std::string_view id) {
  if (id.empty()) return std::nullopt;
  for (int i = 0; i < kAchievementCount; ++i) {
    if (GetIosId(AchievementAt(i)) == id) return AchievementAt(i);
  }
  return std::nullopt;
}

std::string AchievementIds::TextKey(AchievementType type) {
  return "achievements." + std::string(RowOf(type).key);
}

}  // namespace pondero
