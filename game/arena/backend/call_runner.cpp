/*
 * Sorts the exceptions that end an arena request into a few kinds of failure, and holds the steps
 * of a call that need no template: the race against the deadline, the expiry and the renewal of
 * the authorisation. The runner's templates wait through the race, hand a failed request's
 * exception to the mapper, and renew only when the mapper marked the failure as one of
 * authorisation. The shared renewal object lets callers refused at the same time wait for one
 * renewal.
 */
#include "game/arena/backend/call_runner.h"

#include "engine/base/json.h"
#include "engine/net/network_error.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/session/tarvo_api.h"

namespace pondero {

namespace detail {

std::string ArenaCallName(TarvoZibboArenaCall call) { return EnumName(call); }

// The answer comes from the task itself and not from what ended the wait, so a task found done in
// the same check as the deadline still wins. Done includes failed: the caller has to look at the
// task's error next.
Task<bool> ArenaRace(AnyTask task, double deadline, CancellationToken token) {
  if (!task.IsDone()) {
    co_await WaitUntil(
        [=] { return task.IsDone() || token.IsCancelled() || Time::Real() >= deadline; });
  }
  co_return task.IsDone();
}

TarvoZibboArenaFailure ArenaExpiry(TarvoZibboArenaCall call, const CancellationSource& linked,
                                   const CancellationToken& token) {
  // Tells the request still under way to stop. The text below reads the caller's own token, not
  // the linked one just cancelled, or every timeout would be called a cancellation.
  linked.Cancel();
  return TarvoZibboArenaFailure::NoConnection(ArenaCallName(call) +
                                              (token.IsCancelled() ? ": cancelled" : ": timeout"));
}

void LogArenaWarning(const std::string& detail) {
  Log::Warning("{} {}", TarvoZibboArenaCallRunner::LOG_PREFIX, detail);
}

}  // namespace detail

TarvoZibboArenaFailure TarvoZibboArenaFailure::NoConnection(std::string detail) {
  return {ZibboArenaCallStatus::NoConnection, ZibboArenaRejection::Unspecified, false, false,
          std::move(detail)};
}
// Reads as NoConnection to the arena; the last flag is what makes the runner try a renewal first.
TarvoZibboArenaFailure TarvoZibboArenaFailure::AuthFailure(std::string detail) {
  return {ZibboArenaCallStatus::NoConnection, ZibboArenaRejection::Unspecified, false, true,
          std::move(detail)};
}
TarvoZibboArenaFailure TarvoZibboArenaFailure::Unknown(std::string detail) {
  return {ZibboArenaCallStatus::Unknown, ZibboArenaRejection::Unspecified, false, false,
          std::move(detail)};
}
TarvoZibboArenaFailure TarvoZibboArenaFailure::EmptyAnswer(std::string detail) {
  return {ZibboArenaCallStatus::Success, ZibboArenaRejection::Unspecified, true, false,
          std::move(detail)};
}
TarvoZibboArenaFailure TarvoZibboArenaFailure::Rejected(ZibboArenaRejection rejection,
                                                        std::string detail) {
  return {ZibboArenaCallStatus::Rejected, rejection, false, false, std::move(detail)};
}

namespace {

// Gives none when the body is missing, empty, not a JSON object, or has no string under the
// property, so an odd error page only costs the finer reason.
std::optional<std::string> ServerMessage(const backend::ApiException& error) {
  if (!error.errorContent || error.errorContent->empty()) return std::nullopt;
  const auto body = Json::TryParse(*error.errorContent);
  if (!body || !body->IsObject()) return std::nullopt;
  const Json* message = body->Find(TarvoZibboArenaErrorMapper::MESSAGE_PROPERTY);
  if (!message || !message->IsString()) return std::nullopt;
  return message->AsString();
}

}  // namespace

// The order of the status checks matters: 408 and 429 lie between 400 and 499, so they must be
// taken out before the branch that turns the 4xx answers of Join and Submit into rejections.
TarvoZibboArenaFailure TarvoZibboArenaErrorMapper::Map(TarvoZibboArenaCall call,
                                                       const std::exception_ptr& error) {
  using Failure = TarvoZibboArenaFailure;
  const std::string name = detail::ArenaCallName(call);
  try {
    std::rethrow_exception(error);
  } catch (const TarvoZibboArenaAuthNotReadyException&) {
    return Failure::NoConnection(name + ": auth not ready");
  } catch (const backend::ApiException& api) {
    const int status = api.errorCode;
    const std::string detail = fmt::format("{}: HTTP {}", name, status);
    if (status == HTTP_REQUEST_TIMEOUT) return Failure::NoConnection(detail);
    if (status == HTTP_UNAUTHORIZED || status == HTTP_FORBIDDEN)
      return Failure::AuthFailure(detail);
    if (status == HTTP_TOO_MANY_REQUESTS || status >= 500) return Failure::Unknown(detail);
    // For these two calls a 404 means there is nothing to return. The same 404 is a rejection for
    // Join and Submit, and Unknown for a call such as Match.
    if (status == HTTP_NOT_FOUND &&
        (call == TarvoZibboArenaCall::NextEvent || call == TarvoZibboArenaCall::ActivePlayer)) {
      return Failure::EmptyAnswer(detail);
    }
    if ((call == TarvoZibboArenaCall::Join || call == TarvoZibboArenaCall::Submit) &&
        status >= 400 && status < 500) {
      ZibboArenaRejection rejection = ZibboArenaRejection::Unspecified;
      // Only a Submit answered with 400 has its text read; a Join with 400, or a Submit with 409,
      // stays Unspecified. The comparisons are exact, including upper and lower case.
      if (call == TarvoZibboArenaCall::Submit && status == 400) {
        if (const auto message = ServerMessage(api)) {
          if (message->ends_with(CLOSED_GROUP_MESSAGE_ENDING)) {
            rejection = ZibboArenaRejection::GroupClosed;
          } else if (message->starts_with(ABOVE_CAP_MESSAGE_START)) {
            rejection = ZibboArenaRejection::ScoreAboveCap;
          }
        }
      }
      return Failure::Rejected(rejection, detail);
    }
    // Reached for instance by a 400 on Ranks, or by a status below 400.
    return Failure::Unknown(detail);
  } catch (const NetworkError& transport) {
    return Failure::NoConnection(fmt::format("{}: {}", name, ErrorTypeName(transport)));
  } catch (const IoError& transport) {
    return Failure::NoConnection(fmt::format("{}: {}", name, ErrorTypeName(transport)));
  } catch (const TimeoutError& transport) {
    return Failure::NoConnection(fmt::format("{}: {}", name, ErrorTypeName(transport)));
  } catch (const CancelledError& transport) {
    return Failure::NoConnection(fmt::format("{}: {}", name, ErrorTypeName(transport)));
  } catch (const std::exception& other) {
    return Failure::Unknown(fmt::format("{}: {}", name, ErrorTypeName(other)));
  } catch (...) {
    return Failure::Unknown(name + ": unknown error");
  }
}

bool TarvoZibboArenaAuthCheck::IsAuthenticated() {
  // The order guards the second call: the service is asked for only once the services exist.
  return TarvoApi::IsServicesCreated() && TarvoApi::AuthenticationService().IsAuthenticated();
}

void TarvoZibboArenaAuthCheck::EnsureAuthenticated() {
  if (!IsAuthenticated()) throw TarvoZibboArenaAuthNotReadyException();
}

TarvoZibboArenaAuthRefresh::TarvoZibboArenaAuthRefresh(AsyncFn<> refresh)
    : _refresh(std::move(refresh)) {
  if (!_refresh) throw ArgumentError("refresh: a renewal is required.");
}

TarvoZibboArenaAuthRefresh& TarvoZibboArenaAuthRefresh::Shared() {
  // Built on first use and kept for the whole run. The authentication is looked up at each
  // renewal, so one that appears later is still found.
  static TarvoZibboArenaAuthRefresh shared([]() -> Task<> {
    const auto authentication = ApiUtil::Authentication();
    if (!authentication) throw TarvoZibboArenaAuthNotReadyException();
    co_await authentication->EnsureValidToken();
  });
  return shared;
}

Task<> TarvoZibboArenaAuthRefresh::RefreshAsync() {
  // A renewal still running is handed to the next caller as well. A finished one is replaced
  // whatever its outcome, so an earlier success is not reused for a later 401.
  if (!_running || _running->IsDone()) _running = _refresh();
  return *_running;
}

TarvoZibboArenaCallRunner::TarvoZibboArenaCallRunner(double timeoutSeconds)
    : _timeoutSeconds(timeoutSeconds) {
  if (timeoutSeconds <= 0) throw OutOfRangeError("timeout: The timeout must be positive.");
}

// None means that the renewal succeeded and the request may be sent again; a failure ends the
// call.
Task<std::optional<TarvoZibboArenaFailure>> TarvoZibboArenaCallRunner::RenewAsync(
    TarvoZibboArenaCall call, AsyncFn<> refreshAuth, double deadline, CancellationSource linked,
    CancellationToken token) const {
  Task<> renewal;
  try {
    renewal = refreshAuth();
  } catch (...) {
    // A refresh function that throws before it returns a task is turned into a failed task, so
    // both kinds of failure take the same path below.
    renewal = Run([error = std::current_exception()]() -> Task<> {
      std::rethrow_exception(error);
      co_return;
    });
  }
  if (!co_await detail::ArenaRace(renewal, deadline, token)) {
    // The renewal may be shared with other callers, so it is left to run on; reading its error
    // when it ends keeps a late failure from going unobserved.
    renewal.OnDone([renewal] { static_cast<void>(renewal.Error()); });
    co_return detail::ArenaExpiry(call, linked, token);
  }
  if (const std::exception_ptr error = renewal.Error()) {
    const std::string name = detail::ArenaCallName(call);
    if (token.IsCancelled()) co_return TarvoZibboArenaFailure::NoConnection(name + ": cancelled");
    // Stays "Error" when the thrown object is not a std::exception.
    std::string type = "Error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      type = ErrorTypeName(e);
    } catch (...) {
    }
    co_return TarvoZibboArenaFailure::NoConnection(
        fmt::format("{}: auth refresh failed ({})", name, type));
  }
  co_return std::nullopt;
}

}  // namespace pondero
