#pragma once

#include <cstdint>
#include <string>

namespace pondero {

enum class FlowStopStepKind : int32_t {
  Modal = 0,    // A popup, shown on its own and waited for.
  Ambient = 1,  // A reward flight over the home screen, played alongside the others.
  Page = 2,     // A full-screen layout.
};

// The first three are the ways of coming back from a level.
enum class FlowStopReason : int32_t { Win = 0, Loss = 1, Exit = 2, Launch = 3, Deferred = 4 };

enum class FlowStopHostKind : int32_t { Home = 0, LevelEnd = 1 };

// Where the player goes after a level-end stop.
enum class FlowStopExitDestination : int32_t { StaysOnHost = 0, StartsLevel = 1, Home = 2 };

enum class FlowStopOutcome : int32_t {
  NothingDue = 0,
  Completed = 1,
  EndedOnLayout = 2,  // A step left the player on another layout.
  Interrupted = 3,    // The host went away or stayed busy, or a home stop broke down.
  Dropped = 4,        // A launch or deferred stop gave way before it had shown anything.
  Failed = 5,         // A level-end stop had no host or broke down.
};

// The order of every step in the game, lowest first.
namespace FlowStopPriority {
inline constexpr int WELCOME_BACK = 100;
inline constexpr int DAILY_GIFT = 101;
inline constexpr int LEVEL_END_REWARD = 105;
inline constexpr int ZIBBO_QUEST_REWARD = 110;
inline constexpr int ZIBBO_ARENA_SCORE = 115;
inline constexpr int LEVEL_GIFT = 125;
inline constexpr int ZIBBO_QUEST_RESULT = 210;
inline constexpr int ZIBBO_ARENA_RESULT = 220;
inline constexpr int ZIBBO_QUEST_START = 310;
inline constexpr int ZIBBO_ARENA_START = 320;
inline constexpr int SAVE_PROGRESS_REMINDER = 410;
inline constexpr int FIRST_PURCHASE_OFFER = 510;
inline constexpr int CASH_LINK_OFFER = 520;
inline constexpr int ZIBBO_ARENA_BOARD = 900;
inline constexpr int ZIBBO_QUEST_BOARD = 910;
}  // namespace FlowStopPriority

struct FlowStopRequest {
  FlowStopReason reason = FlowStopReason::Deferred;
  bool isHomeReturnActive = false;
  int levelNo = 0;
  std::string levelId;
  int reachedLevelNo = 0;
  int initialShownModals = 0;  // Popups already shown that count against the step limit.
  FlowStopHostKind host = FlowStopHostKind::Home;
  FlowStopExitDestination destination = FlowStopExitDestination::StaysOnHost;
};

constexpr bool IsLevelReturn(FlowStopReason reason) { return reason < FlowStopReason::Launch; }

// Whether, after a level-end stop, the level end must not go on with its own exit.
constexpr bool TookOverTheExit(FlowStopOutcome outcome) {
  return outcome != FlowStopOutcome::NothingDue && outcome != FlowStopOutcome::Completed &&
         outcome != FlowStopOutcome::Failed;
}

}  // namespace pondero
