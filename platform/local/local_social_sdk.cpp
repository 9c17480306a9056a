#include "platform/local/local_social_sdk.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "platform/local/sdk_start.h"

namespace platform {
namespace {

struct LocalSocialSettings {
  static constexpr std::string_view kSection = "socialSdk";

  SdkStart start = SdkStart::Ok;
  double delay = 0;
  JSON_FIELDS(start, delay)
};

}  // namespace

void LocalSocialSdk::Start(std::function<void()> onDone, std::function<void(bool)>) {
  const LocalSocialSettings options = engine::Config<LocalSocialSettings>();
  if (options.start == SdkStart::Silent) return;
  engine::AfterRealtime(*this, options.delay, [=, this] {
    _isInitialized = options.start == SdkStart::Ok;
    onDone();
  });
}

}  // namespace platform
