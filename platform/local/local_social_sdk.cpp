/*
 * Answers start and login after a configured delay. Both methods read the settings afresh on each
 * call and reply through the caller's callback; a login that succeeds leaves a token, which then
 * makes IsLoggedIn true.
 */
#include "platform/local/local_social_sdk.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "platform/local/account_chooser.h"
#include "platform/local/sdk_start.h"
#include "platform/local/social_answers.h"

namespace platform {
namespace {

struct LocalSocialSettings {
  static constexpr std::string_view kSection = "socialSdk";

  SdkStart start = SdkStart::Ok;
  double delay = 0;
  SocialAnswer login = SocialAnswer::Choose;
  JSON_FIELDS(start, delay, login)
};

}  // namespace

void LocalSocialSdk::Start(std::function<void()> onDone, std::function<void(bool)>) {
  const LocalSocialSettings options = engine::Config<LocalSocialSettings>();
  // Silent never calls onDone, so a caller must not count on an answer.
  if (options.start == SdkStart::Silent) return;
  engine::AfterRealtime(*this, options.delay, [=, this] {
    // Fail still calls onDone: the caller learns of the failure from IsInitialized, which is set
    // first.
    _isInitialized = options.start == SdkStart::Ok;
    onDone();
  });
}

void LocalSocialSdk::LogInWithReadPermissions(
    std::vector<std::string>, std::function<void(std::optional<SocialLoginResult>)> onResult) {
  const LocalSocialSettings options = engine::Config<LocalSocialSettings>();
  engine::AfterRealtime(*this, options.delay, [=, this] {
    switch (options.login) {
      case SocialAnswer::Cancel:
        return onResult(SocialLoginResult{.isCancelled = true});
      case SocialAnswer::Fail:
        return onResult(SocialLoginResult{.error = "The network did not answer."});
      case SocialAnswer::Choose:
        AccountChooser::Choose("FACEBOOK",
                               [=, this](std::optional<services::ProviderAccount> account) {
                                 if (!account)
                                   return onResult(SocialLoginResult{.isCancelled = true});
                                 // Stored before the result is handed over, so that onResult can
                                 // already read CurrentAccessToken. A result with neither
                                 // isCancelled nor error means success.
                                 _accessToken = services::IssueProviderToken("FACEBOOK", *account);
                                 onResult(SocialLoginResult{});
                               });
    }
  });
}

}  // namespace platform
