/*
 * Runs a social sign-in from the request to the linked account. SignIn raises the busy flag, takes
 * a new attempt number, starts a timeout and asks the provider's service for a token. LinkAsync
 * then waits for the backend account, links the token to it, records the link and has progress
 * synced. Success, failure and timeout all report through Finish, which ignores an attempt that is
 * no longer current. The attempt number and SocialLoginService's busy flag together decide that.
 * The remaining helpers read tokens and e-mails, mostly to describe them in the log.
 */
#include "game/social/signin/social_login_sign_in.h"

#include "engine/async/wait.h"
#include "engine/async/worker.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/auth/token_data.h"
#include "game/backend/session/tarvo_api.h"
#include "game/social/signin/bridge_guard.h"
#include "game/social/signin/provider_sign_in.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/fresh_token.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {
namespace {

using namespace SocialLoginSignIn;  // NOLINT(google-build-using-namespace)
using backend::auth_api::SocialLoginRequest;

// The number goes up by one for each sign-in let through, so a late callback can be recognised by
// the older number it holds. The timeout and link tasks run on this owner.
struct Attempts : Owner {
  int attemptId = 0;
};

Attempts& The() { return Global<Attempts>(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
std::string NameOf(SocialProvider provider) { return backend::NameOf(provider); }

void SendSocialLoginEvent(const char* eventName, SocialProvider provider) {
  BridgeGuard::Run("SendEvent", [&] {
    SocialLoginGameBridge::SendEvent(eventName, {{"provider", ProviderParameter(provider)}});
  });
}

// Both tests are needed. After attempt 1 ends the number still matches, but the busy flag is down;
// once attempt 2 starts the flag is up again, but 1 no longer equals 2. Either way the timer left
// over from attempt 1 does nothing.
bool IsStale(int attempt) { return attempt != The().attemptId || !SocialLoginService::IsBusy(); }

// The first to come decides the attempt; the rest find it stale.
void Finish(int attempt, SocialProvider provider, const SignInDone& onDone, bool success,
            std::string payload, bool wasLinked = false) {
  if (IsStale(attempt)) return;
  // Dropped before onDone runs, so the callback sees IsBusy as false and may start another
  // sign-in. It also makes any later Finish for this attempt stale.
  SocialLoginService::SetBusy(false);
  SendSocialLoginEvent(success ? "c_social_login_success" : "c_social_login_failed", provider);
  // Signing in again with an identity that was already linked is a success, but sends no
  // "c_social_login".
  if (success && !wasLinked) {
    BridgeGuard::Run("SendEvent", [] { SocialLoginGameBridge::SendEvent("c_social_login"); });
  }
  if (onDone) onDone(success, std::move(payload));
}

// Nothing cancels this timer when the attempt ends: it sleeps its full 180 seconds and only then
// looks whether the attempt is still current.
Task<> TimeoutAsync(int attempt, SocialProvider provider, SignInDone onDone) {
  co_await DelayRealtime(SignInTimeoutSeconds);
  if (IsStale(attempt)) co_return;
  SocialLoginLog::Warning("[SocialLogin] Sign-in timed out waiting for provider/link.");
  Finish(attempt, provider, onDone, false, "Sign-in timed out.");
}

// Diagnostic only. Failures are caught here, so they cannot turn a finished link into a failed
// one, and the tokens appear only as DescribeJwt's summary.
void LogAuthTokenState(std::string_view context) {
  if (!SocialLoginLog::AllowsPlayerDetails()) return;
  try {
    const auto account = ApiUtil::Authentication();
    if (!account) return;
    std::optional<std::string> userId;
    // An unreadable user costs only the id, logged as "none"; the token states are still written.
    try {
      userId = account->User().id.ToString();
    } catch (const std::exception&) {
    }
    const backend::TokenData tokens = account->Tokens();
    const auto provider = account->StoredSocialProvider();
    SocialLoginLog::Log(
        fmt::format("[AuthDiag:{}] userId={} socialProvider={} access=({}) refresh=({})", context,
                    SocialLoginLog::Id(userId), provider ? NameOf(*provider) : "none",
                    DescribeJwt(tokens.accessToken), DescribeJwt(tokens.refreshToken)));
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(
        fmt::format("[AuthDiag:{}] failed: {}: {}", context, ErrorTypeName(error), error.what()));
  }
}

// Linking can change which user the device is signed in as, so the order of the steps matters: old
// id, idle uploads, fresh token, link, record, sync. Exceptions end in Finish as a failure with
// their text as the payload.
Task<> LinkAsync(int attempt, SocialProvider provider, std::string token, SignInDone onDone) {
  try {
    if (!co_await WaitForAuthAsync(AuthWaitSeconds)) {
      SocialLoginLog::Warning("[SocialLogin] Tarvo auth did not complete in time; aborting link.");
      co_return Finish(attempt, provider, onDone, false, "Not authenticated yet.");
    }
    const SocialLoginRequest request{provider, token};
    const auto account = ApiUtil::Authentication();
    std::optional<std::string> previousUserId;
    // Has to be read before LinkSocialUser, whose returned user is compared with it. Failing to
    // read it is no reason to stop the link.
    try {
      previousUserId = account->User().id.ToString();
    } catch (const std::exception& error) {
      SocialLoginLog::Warning(
          fmt::format("[SocialLogin] Could not read current user before link: {}: {}",
                      ErrorTypeName(error), error.what()));
    }
    SocialLoginLog::Log(fmt::format("[SocialLogin] Link starting. provider={} prevUserId={}",
                                    NameOf(provider), SocialLoginLog::Id(previousUserId)));
    // No upload for the old account may be under way while the account changes.
    if (const Ref<ProgressSyncService> sync = ProgressSyncService::Instance())
      co_await sync->WaitForUploadIdleAsync();
    // Comes after the wait for uploads, so that the time spent waiting does not age the token used
    // by the calls below.
    co_await FreshAccessTokenAsync();
    // Asked before linking, since afterwards a new link could not be told from an old one. The
    // lambda holds its own copies of account and request while the worker runs.
    const bool wasLinked =
        co_await RunOnWorker([account, request] { return account->isUserLinked(request); });
    SocialLoginLog::Log(fmt::format("[SocialLogin] provider={} isUserLinked={}", NameOf(provider),
                                    TrueFalse(wasLinked)));
    const backend::auth_api::User user =
        co_await RunOnWorker([account, request] { return account->LinkSocialUser(request); });
    const std::string userId = user.id.ToString();
    // A default id counts as failure although nothing was thrown; no link is recorded and no sync
    // starts.
    if (user.id == Guid())
      co_return Finish(attempt, provider, onDone, false, "LinkSocialUser returned no user.");
    SocialLoginLog::Log("[SocialLogin] LinkSocialUser done. userId=" + SocialLoginLog::Id(userId));
    LogAuthTokenState("post-link");
    const bool hasPrevious = previousUserId && !previousUserId->empty();
    if (!hasPrevious)
      SocialLoginLog::Warning(
          "[SocialLogin] prevUserId unavailable; assuming same user (fail-safe).");
    // Previous A and returned A give true, previous A and returned B give false. With no previous
    // id the result is true, so no account switch is reported.
    const bool sameUser = !hasPrevious || userId == *previousUserId;
    const std::optional<std::string> email = SocialTokenEmailParser::ParseEmail(token);
    // The popup compares this stored name with its provider names. A token without an e-mail claim
    // stores an empty string.
    SocialLoginService::RecordLink(NameOf(provider), email.value_or(""));
    SocialLoginLog::Log(
        fmt::format("[SocialLogin] Linked. provider={} wasLinked={} sameUser={} email={}",
                    NameOf(provider), TrueFalse(wasLinked), TrueFalse(sameUser), MaskEmail(email)));
    if (!sameUser) SendSocialLoginEvent("c_social_login_account_switched", provider);
    if (const Ref<ProgressSyncService> sync = ProgressSyncService::Instance())
      co_await sync->SyncAfterSignInAsync(wasLinked, sameUser);
    // Reported only after the sync, so the busy overlay covers the sync too, unless the timeout
    // has ended the attempt first.
    Finish(attempt, provider, onDone, true, email.value_or(""), wasLinked);
  } catch (const std::exception& error) {
    SocialLoginLog::Error(
        fmt::format("[SocialLogin] Link failed: {}: {}", ErrorTypeName(error), error.what()));
    Finish(attempt, provider, onDone, false, error.what());
  }
}

// Exactly which callback runs, and when, is up to the provider's service. A service that has not
// started throws instead, and SignIn turns that into a failure.
void GetProviderToken(SocialProvider provider, std::function<void(std::string)> success,
                      std::function<void(std::string)> failure) {
  switch (provider) {
    case SocialProvider::GOOGLE: {
      const Ref<GoogleSignInService> google = GoogleSignInService::Instance();
      if (!google) throw InvalidOperationError("The Google sign-in service has not started.");
      return google->SignIn(std::move(success), std::move(failure));
    }
    case SocialProvider::FACEBOOK: {
      const Ref<FacebookSignInService> facebook = FacebookSignInService::Instance();
      if (!facebook) throw InvalidOperationError("The Facebook sign-in service has not started.");
      return facebook->SignIn(std::move(success), std::move(failure));
    }
    case SocialProvider::APPLE:
      // Calls back before returning, so the caller must already have its attempt set up.
      return failure("Apple Sign-In only works on iOS.");
  }
  // Reached only by a value outside the cases above.
  failure(fmt::format("Unsupported provider: {}", static_cast<int>(provider)));
}

}  // namespace

void SocialLoginSignIn::SignIn(SocialProvider provider, SignInDone onDone) {
  // The refused caller hears at once, and the running attempt keeps its number and its flag.
  if (SocialLoginService::IsBusy()) {
    if (onDone) onDone(false, "Social login already in progress.");
    return;
  }
  // Flag and number must both be set before the provider is asked: a callback that came earlier
  // would be judged stale and dropped.
  SocialLoginService::SetBusy(true);
  const int attempt = ++The().attemptId;
  BridgeGuard::Run("SuppressAppOpenAd",
                   [] { SocialLoginGameBridge::SuppressAppOpenAd(AppOpenSuppressionSeconds); });
  SendSocialLoginEvent("c_social_login_initiated", provider);
  // Started before the provider is asked, so that a provider that never answers still leads to a
  // result.
  The().Run([=]() -> Task<> { co_await TimeoutAsync(attempt, provider, onDone); });
  try {
    GetProviderToken(
        provider,
        [=](std::string token) {
          // A token that arrives after the timeout, or during a later attempt, must not start a
          // link.
          if (IsStale(attempt)) {
            SocialLoginLog::Warning(
                "[SocialLogin] Ignoring stale/duplicate provider success callback.");
            return;
          }
          The().Run([=]() -> Task<> { co_await LinkAsync(attempt, provider, token, onDone); });
        },
        [=](std::string text) { Finish(attempt, provider, onDone, false, std::move(text)); });
  } catch (const std::exception& error) {
    SocialLoginLog::Error(fmt::format("[SocialLogin] Could not start {} sign-in: {}: {}",
                                      NameOf(provider), ErrorTypeName(error), error.what()));
    Finish(attempt, provider, onDone, false, error.what());
  }
}

std::string SocialLoginSignIn::ProviderParameter(SocialProvider provider) {
  // Turns "GOOGLE" into "google".
  return ToLower(NameOf(provider));
}

std::string SocialLoginSignIn::MaskEmail(const std::optional<std::string>& email) {
  if (!email || email->empty()) return "none";
  const size_t at = email->find('@');
  // Without a name before the at sign there is nothing to abbreviate, so the whole text is hidden.
  if (at == std::string::npos || at == 0) return "***";
  return email->substr(0, std::min<size_t>(2, at)) + "***" + email->substr(at);
}

std::string SocialLoginSignIn::DescribeJwt(const std::optional<std::string>& token) {
  if (!token || token->empty()) return "EMPTY";
  // Without a dot there are no separate JWT parts; only the length is logged, not the text.
  if (Split(*token, '.').size() < 2)
    return fmt::format("NOT-JWT len={}", CodePoints(*token).size());
  const std::optional<Json> claims = backend::JwtClaims(*token);
  if (!claims) return "JWT parse-failed";
  const Json& exp = (*claims)["exp"];
  // Covers a claim that is absent as well as one that is not a number.
  if (!exp.IsNumber()) return "JWT no-exp";
  int64_t expiry = 0;
  try {
    expiry = exp.AsLong();
  } catch (const std::exception&) {
    return "JWT parse-failed";
  }
  const DateTime now = DateTime::UtcNow();
  // Hours left, negative once expired: an expiry 5400 seconds ahead prints as 1.5h, one 1800
  // seconds past as -0.5h.
  const double hours = static_cast<double>(expiry - now.UnixSeconds()) / 3600;
  const bool seesExpired = now.UnixSeconds() >= expiry;
  // Prints the comparison made here beside TokenData's own answer, so that a difference between
  // them shows in the log.
  return fmt::format("JWT expIn={:.1f}h dllSeesExpired={} dllIsExpired={} dllDecodeError=none",
                     hours, TrueFalse(seesExpired),
                     TrueFalse(backend::TokenData::IsExpired(now, *token)));
}

Task<bool> SocialLoginSignIn::WaitForAuthAsync(double seconds) {
  const auto authenticated = [] { return TarvoApi::AuthenticationService().IsAuthenticated(); };
  if (authenticated()) co_return true;
  SocialLoginLog::Log("[SocialLogin] Waiting for Tarvo auth to complete before linking\u2026");
  // Counts the delays asked for, not the clock: 90 seconds at 0.25 each is 360 polls, and slow
  // frames can make the real wait longer. The check follows each delay, so the last one is not
  // wasted.
  for (double waited = 0; waited < seconds;) {
    co_await DelayRealtime(AuthPollSeconds);
    waited += AuthPollSeconds;
    if (authenticated()) {
      SocialLoginLog::Log(fmt::format("[SocialLogin] Auth became ready after {:.2f}s.", waited));
      co_return true;
    }
  }
  co_return false;
}

std::optional<std::string> SocialTokenEmailParser::ParseEmail(const std::string& token) {
  // A token that is not a JWT is an ordinary case and gives none without a warning; only an
  // unreadable payload is logged.
  if (IsBlank(token) || Split(token, '.').size() < 2) return std::nullopt;
  const std::optional<Json> claims = backend::JwtClaims(token);
  if (!claims) {
    SocialLoginLog::Warning(
        "[SocialLogin] Could not parse email from token: the payload is not JSON.");
    return std::nullopt;
  }
  const Json& email = (*claims)["email"];
  // An absent, non-text or empty claim all give none, so a returned e-mail is never empty.
  if (!email.IsString() || email.Text().empty()) return std::nullopt;
  return email.Text();
}

}  // namespace pondero
