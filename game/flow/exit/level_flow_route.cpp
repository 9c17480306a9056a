/*
 * Compares the reached level with the configured start level, inclusively: with a start level of
 * 3, level 2 does not go home and level 3 does, provided the route is enabled.
 */
#include "game/flow/exit/level_flow_route.h"

#include "game/flow/exit/level_flow_config.h"
#include "game/level/level_manager.h"

namespace pondero::LevelFlowRoute {

bool ReturnsHome(const LevelFlowConfig& config, int reachedLevelNo) {
  return config.enabled && IsPastThreshold(config, reachedLevelNo);
}

bool IsPastThreshold(const LevelFlowConfig& config, int reachedLevelNo) {
  return reachedLevelNo >= config.homeReturnStartLevel;
}

bool ReturnsHomeNow() {
  return ReturnsHome(LevelFlowConfigs::Config(), LevelManager::ReachedLevelNo(LevelType::Main));
}

}  // namespace pondero::LevelFlowRoute
