/*
 * Sits between the game and the mediation SDK and, for an optimised format, runs a second ad unit
 * beside the one the caller names. SetUp must come before Load for this to take effect; a format
 * that was not set up goes straight through to mediation with unit A.
 */
#include "platform/local/ads/local_insights_sdk.h"

#include <algorithm>

#include "engine/async/after.h"
#include "engine/base/seam.h"
#include "platform/ads/mediation_sdk.h"

namespace platform {
namespace {

constexpr double kRetrySeconds = 5;

IMediationSdk& Mediation() { return engine::Seam<IMediationSdk>(); }

}  // namespace

void LocalInsightsSdk::Start(const std::string& appId, std::function<void(std::string)> onReady) {
  // The user id is made from the app id: "demo" gives "demo-user".
  engine::AfterRealtime(*this, 0, [=] { onReady(appId + "-user"); });
}

void LocalInsightsSdk::SetUp(AdFormat format, bool optimize, const std::string&,
                             const std::string& unitB) {
  if (!optimize) return;
  _unitB[format] = unitB;
  MediatedAdEvents& events = Mediation().EventsOf(format);
  // Each optimising call subscribes again, so a format should be set up once; a second time would
  // double its retries.
  On(events.loaded, [this](const MediatedAdInfo& info) { _isLoading[info.adUnitId] = false; });
  // The unit stays marked as loading during the wait, so a Load in the meantime does not start a
  // second request beside the retry.
  On(events.loadFailed, [=, this](const std::string& unit, const AdError&) {
    engine::AfterRealtime(*this, kRetrySeconds, [=] { Mediation().Load(format, unit); });
  });
}

std::vector<std::string> LocalInsightsSdk::UnitsOf(AdFormat format,
                                                   const std::string& unitA) const {
  if (!IsOptimized(format)) return {unitA};
  return {unitA, _unitB.at(format)};
}

void LocalInsightsSdk::Load(AdFormat format, const std::string& unitA) {
  if (!IsOptimized(format)) return Mediation().Load(format, unitA);
  for (const std::string& unit : UnitsOf(format, unitA)) {
    // The mark is set only for a unit that is not ready, and a unit already marked is skipped
    // until its loaded event clears it.
    if (!Mediation().IsReady(unit) && !std::exchange(_isLoading[unit], true)) {
      Mediation().Load(format, unit);
    }
  }
}

bool LocalInsightsSdk::IsReady(AdFormat format, const std::string& unitA) const {
  return std::ranges::any_of(UnitsOf(format, unitA),
                             [](const std::string& unit) { return Mediation().IsReady(unit); });
}

void LocalInsightsSdk::Show(AdFormat format, const std::string& unitA) {
  // Unit A goes first when both are ready. Otherwise the last unit is taken, ready or not: unit B
  // if optimised, unit A itself if not.
  Mediation().Show(format, Mediation().IsReady(unitA) ? unitA : UnitsOf(format, unitA).back());
}

}  // namespace platform
