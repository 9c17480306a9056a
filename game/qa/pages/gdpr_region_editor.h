#pragma once

namespace pondero {

// The consent region that an editor may simulate. The game itself has the setting consent.region.
enum class SimulatedRegion { None = -1, GDPR = 0, Other = 2, GdprRejected = 4 };

struct GdprRegionEditor {
  static constexpr auto PrefKey = "CMP_SimulatedRegion";
  static constexpr auto MenuRoot = "TarvoStudio/Gdpr Region (Editor)";
  static constexpr SimulatedRegion CurrentRegion() { return SimulatedRegion::None; }
};

}  // namespace pondero
