#pragma once

namespace pondero {

struct LevelFlowConfig;

// Whether leaving a level goes by way of the home screen.
namespace LevelFlowRoute {

bool ReturnsHome(const LevelFlowConfig& config, int reachedLevelNo);
// Whether or not the route is enabled.
bool IsPastThreshold(const LevelFlowConfig& config, int reachedLevelNo);
bool ReturnsHomeNow();

}  // namespace LevelFlowRoute
}  // namespace pondero
