/*
 * Sends a request, waits for it against a deadline, and turns the outcome into the arena's result.
 * The first attempt may be followed by one renewal and one second attempt, all measured against a
 * deadline fixed at the start. A cancellation source linked to the caller's token is shared by
 * these steps, so an expiry in one of them stops the request without touching the caller's token.
 */
#pragma once

// The template half of the call runner.
#include <fmt/format.h>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "game/arena/backend/call_runner.h"

namespace pondero {

namespace detail {
std::string ArenaCallName(TarvoZibboArenaCall call);
// Waits for the task, the deadline (real seconds) or the caller's token, whichever comes first.
// True when the task came first.
Task<bool> ArenaRace(AnyTask task, double deadline, CancellationToken token);
TarvoZibboArenaFailure ArenaExpiry(TarvoZibboArenaCall call, const CancellationSource& linked,
                                   const CancellationToken& token);
void LogArenaWarning(const std::string& detail);
}  // namespace detail

// The empty answer is tested first because it carries no error at all. A lost connection is
// returned without a log line; rejections and unknown failures are logged as warnings.
template <class TOut>
ZibboArenaCallResult<TOut> TarvoZibboArenaCallRunner::Report(
    const TarvoZibboArenaFailure& failure) {
  if (failure.IsEmptyAnswer) return ZibboArenaCallResult<TOut>::Success(std::nullopt);
  if (failure.Status == ZibboArenaCallStatus::NoConnection) {
    return ZibboArenaCallResult<TOut>::Failure(ZibboArenaCallStatus::NoConnection, failure.Detail);
  }
  detail::LogArenaWarning(failure.Detail);
  if (failure.Status == ZibboArenaCallStatus::Rejected) {
    return ZibboArenaCallResult<TOut>::Rejected(failure.Rejection, failure.Detail);
  }
  return ZibboArenaCallResult<TOut>::Failure(ZibboArenaCallStatus::Unknown, failure.Detail);
}

template <class TIn>
Task<TarvoZibboArenaCallRunner::Attempt<TIn>> TarvoZibboArenaCallRunner::AttemptAsync(
    TarvoZibboArenaCall call, AsyncFn<TIn(CancellationToken)> invoke, double deadline,
    CancellationSource linked, CancellationToken token) const {
  // After a slow renewal the time may be used up already; then no second request is sent.
  if (Time::Real() >= deadline)
    co_return Attempt<TIn>{false, {}, detail::ArenaExpiry(call, linked, token)};
  Task<TIn> request;
  try {
    request = invoke(linked.Token());
  } catch (...) {
    // The send function can throw before it gives back a task, for instance when the client is not
    // signed in yet. Wrapped as a failed task, that error reaches the mapper like any other.
    request = Run([error = std::current_exception()]() -> Task<TIn> {
      std::rethrow_exception(error);
      co_return TIn{};
    });
  }
  if (!co_await detail::ArenaRace(request, deadline, token)) {
    // Abandoned: its failure is looked at, and so never reported as unhandled.
    request.OnDone([request] { static_cast<void>(request.Error()); });
    co_return Attempt<TIn>{false, {}, detail::ArenaExpiry(call, linked, token)};
  }
  if (const std::exception_ptr error = request.Error()) {
    // Once the caller has cancelled, whatever error the request ended with is reported as the
    // cancellation and not mapped.
    if (token.IsCancelled()) {
      co_return Attempt<TIn>{
          false,
          {},
          TarvoZibboArenaFailure::NoConnection(detail::ArenaCallName(call) + ": cancelled")};
    }
    co_return Attempt<TIn>{false, {}, TarvoZibboArenaErrorMapper::Map(call, error)};
  }
  co_return Attempt<TIn>{true, request.Result(), {}};
}

template <class TIn, class TOut>
Task<ZibboArenaCallResult<TOut>> TarvoZibboArenaCallRunner::RunAsync(
    TarvoZibboArenaCall call, AsyncFn<TIn(CancellationToken)> invoke,
    std::function<std::optional<TOut>(const TIn&)> map, AsyncFn<> refreshAuth,
    CancellationToken token) const {
  const std::string name = detail::ArenaCallName(call);
  // Checked before anything else, so a call cancelled beforehand sends nothing.
  if (token.IsCancelled()) {
    co_return ZibboArenaCallResult<TOut>::Failure(ZibboArenaCallStatus::NoConnection,
                                                  name + ": cancelled");
  }
  const CancellationSource linked = CancellationSource::Linked({token});
  // With a timeout of 10 seconds, a first attempt of 4 and a renewal of 3 leave 3 seconds for the
  // second attempt.
  const double deadline = Time::Real() + _timeoutSeconds;
  // A mapper that throws, as the model mappers do on missing dates, makes the reply an Unknown
  // failure here. The request is not repeated for it.
  const auto mapReply = [&](const TIn& value) {
    try {
      return ZibboArenaCallResult<TOut>::Success(map(value));
    } catch (const std::exception& error) {
      return Report<TOut>(TarvoZibboArenaFailure::Unknown(
          fmt::format("{}: malformed reply ({}: {})", name, ErrorTypeName(error), error.what())));
    }
  };
  try {
    Attempt<TIn> first = co_await AttemptAsync<TIn>(call, invoke, deadline, linked, token);
    if (first.succeeded) co_return mapReply(*first.value);
    // Other failures are not retried, so a Submit that timed out is not sent twice by the runner.
    if (!first.failure.IsAuthFailure || !refreshAuth) co_return Report<TOut>(first.failure);
    if (const auto renewal = co_await RenewAsync(call, refreshAuth, deadline, linked, token)) {
      co_return Report<TOut>(*renewal);
    }
    Attempt<TIn> second = co_await AttemptAsync<TIn>(call, invoke, deadline, linked, token);
    if (second.succeeded) co_return mapReply(*second.value);
    // A second 401 or 403 ends here as NoConnection; there is no further renewal.
    co_return Report<TOut>(second.failure);
  } catch (const std::exception& error) {
    co_return Report<TOut>(
        TarvoZibboArenaFailure::Unknown(fmt::format("{}: {}", name, ErrorTypeName(error))));
  }
}

}  // namespace pondero
