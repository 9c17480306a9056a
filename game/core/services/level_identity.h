#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class LevelType { Main = 0, Daily = 1 };
ENUM_NAMES(LevelType, Main, Daily)

inline constexpr std::string_view kMainLevelIDPrefix = "main_";
inline constexpr std::string_view kDailyLevelIDPrefix = "daily_";

// What a level id such as "main_12" says.
struct LevelInfo {
  LevelType Type = LevelType::Main;
  int IDNo = 0;

  // A malformed id is logged, and gives main level 0.
  static LevelInfo Parse(std::string_view levelID);
  bool operator==(const LevelInfo&) const = default;
};

// The level being played, for the folders below the level manager.
class ICurrentLevel {
 public:
  virtual ~ICurrentLevel() = default;
  virtual std::string LevelID() { return {}; }
  virtual int LevelNo() { return 0; }
  virtual int StageNo() { return 0; }
};

}  // namespace pondero
