#pragma once

#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "platform/ads/ad_network.h"

// What the ad stand-ins put on the screen.
namespace platform {

struct PlaceholderAd {
  AdFormat format;
  std::string adUnitId;
  bool isPersonalised = true;

  // What the impression pretends to pay.
  double Revenue() const;
};

// False while another full-screen ad is up. A rewarded ad that runs to its end is earned.
bool ShowFullScreenPlaceholder(const PlaceholderAd& ad, std::function<void(bool earned)> onClosed);

// A slim strip along the top or the bottom of the screen, hidden at first.
class PlaceholderBanner : public engine::Owner {
 public:
  engine::Event<> clicked;

  PlaceholderBanner(const std::string& adUnitId, bool atTop);
  ~PlaceholderBanner() override;

  void SetVisible(bool visible);
  void SetBackground(engine::Color color);

 private:
  void ReadTexts();

  engine::Ref<engine::Object> _object;
};

// A poster one world unit high.
engine::Ref<engine::Object> CreatePlaceholderPoster(AspectRatio aspectRatio,
                                                    const engine::Ref<engine::Object>& parent);

}  // namespace platform
