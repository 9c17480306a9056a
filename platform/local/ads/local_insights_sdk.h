#pragma once

#include <map>

#include "engine/base/owner.h"
#include "platform/ads/insights_sdk.h"

namespace platform {

// The insights wrapper with no insight. Optimised, it keeps both units of a format loaded through
// the mediation SDK, retries by itself and shows whichever is ready.
class LocalInsightsSdk : public IInsightsSdk, public engine::Owner {
 public:
  void Start(const std::string& appId, std::function<void(std::string)> onReady) override;
  void SetUp(AdFormat format, bool optimize, const std::string& unitA,
             const std::string& unitB) override;
  bool IsOptimized(AdFormat format) const override { return _unitB.contains(format); }

  void Load(AdFormat format, const std::string& unitA) override;
  bool IsReady(AdFormat format, const std::string& unitA) const override;
  void Show(AdFormat format, const std::string& unitA) override;

 private:
  std::vector<std::string> UnitsOf(AdFormat format, const std::string& unitA) const;

  std::map<AdFormat, std::string> _unitB;
  std::map<std::string, bool> _isLoading;
};

}  // namespace platform
