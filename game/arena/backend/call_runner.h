/*
 * Declares the runner that the arena's backend clients send their requests through, with the
 * failure record and the authorisation helpers it relies on. A client passes the kind of call, a
 * function that sends it, one that maps the reply and one that renews the authorisation. Inside,
 * outcomes other than a mapped reply travel as a failure record until they are reported as the
 * arena's result type. The template bodies come in through the include at the end, after the class
 * they belong to.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/arena/model/arena_ports.h"

namespace pondero {

// The value decides how some HTTP statuses are read, and its name opens the detail text of a
// failure. A new entry must also be added to the name list below.
enum class TarvoZibboArenaCall {
  EventInfo,
  NextEvent,
  Tournaments,
  ActivePlayer,
  Join,
  Submit,
  Match,
  Ranks,
  Profiles
};
ENUM_NAMES(TarvoZibboArenaCall, EventInfo, NextEvent, Tournaments, ActivePlayer, Join, Submit,
           Match, Ranks, Profiles)

struct TarvoZibboArenaFailure {
  ZibboArenaCallStatus Status = ZibboArenaCallStatus::Unknown;
  ZibboArenaRejection Rejection = ZibboArenaRejection::Unspecified;
  // Goes with the status Success: the server answered that there is nothing, and the arena gets a
  // success without a value.
  bool IsEmptyAnswer = false;
  // Set for 401 and 403 only. It is used inside the runner and does not reach the arena's result.
  bool IsAuthFailure = false;
  std::string Detail;

  static TarvoZibboArenaFailure NoConnection(std::string detail);
  static TarvoZibboArenaFailure AuthFailure(std::string detail);
  static TarvoZibboArenaFailure Unknown(std::string detail);
  static TarvoZibboArenaFailure EmptyAnswer(std::string detail);
  static TarvoZibboArenaFailure Rejected(ZibboArenaRejection rejection, std::string detail);
};

// How an exception that ended a request reads for the arena.
namespace TarvoZibboArenaErrorMapper {
inline constexpr int HTTP_UNAUTHORIZED = 401, HTTP_FORBIDDEN = 403, HTTP_NOT_FOUND = 404,
                     HTTP_REQUEST_TIMEOUT = 408, HTTP_TOO_MANY_REQUESTS = 429;
inline constexpr auto MESSAGE_PROPERTY = "message";
// Both texts are matched against the server's own wording; if that changes, the rejection falls
// back to Unspecified.
inline constexpr auto CLOSED_GROUP_MESSAGE_ENDING = "because it is FINISHED";
inline constexpr auto ABOVE_CAP_MESSAGE_START = "Score must be less than";
TarvoZibboArenaFailure Map(TarvoZibboArenaCall call, const std::exception_ptr& error);
}  // namespace TarvoZibboArenaErrorMapper

class TarvoZibboArenaAuthNotReadyException : public Error {
 public:
  TarvoZibboArenaAuthNotReadyException() : Error("The Tarvo authentication is not ready.") {}
  std::string_view TypeName() const override { return "TarvoZibboArenaAuthNotReadyException"; }
};

namespace TarvoZibboArenaAuthCheck {
bool IsAuthenticated();
void EnsureAuthenticated();  // throws TarvoZibboArenaAuthNotReadyException
}  // namespace TarvoZibboArenaAuthCheck

// One renewal at a time for every arena call; a failed one is tried anew by the next caller.
class TarvoZibboArenaAuthRefresh {
 public:
  // Throws ArgumentError when the function is empty.
  explicit TarvoZibboArenaAuthRefresh(AsyncFn<> refresh);
  static TarvoZibboArenaAuthRefresh& Shared();
  Task<> RefreshAsync();

 private:
  AsyncFn<> _refresh;
  // Empty until the first renewal, then the latest one, running or finished.
  std::optional<Task<>> _running;
};

// Runs one call of the arena's adapters under one deadline, renews the authorisation once on a
// 401 or 403, and turns every outcome into a result: nothing is thrown to the arena.
class TarvoZibboArenaCallRunner {
 public:
  // Covers the whole call, with both attempts and the renewal between them, not each request.
  static constexpr double DefaultTimeoutSeconds = 10;
  static constexpr auto LOG_PREFIX = "[ZibboArena]";

  // Throws OutOfRangeError for zero or less.
  explicit TarvoZibboArenaCallRunner(double timeoutSeconds = DefaultTimeoutSeconds);

  // An empty refreshAuth is allowed and means that a 401 or 403 is reported at once.
  template <class TIn, class TOut>
  Task<ZibboArenaCallResult<TOut>> RunAsync(TarvoZibboArenaCall call,
                                            AsyncFn<TIn(CancellationToken)> invoke,
                                            std::function<std::optional<TOut>(const TIn&)> map,
                                            AsyncFn<> refreshAuth, CancellationToken token) const;

 private:
  template <class TIn>
  struct Attempt {
    // When true, value is set and failure keeps its defaults; when false, only failure counts.
    bool succeeded = false;
    std::optional<TIn> value;
    TarvoZibboArenaFailure failure;
  };
  template <class TIn>
  Task<Attempt<TIn>> AttemptAsync(TarvoZibboArenaCall call, AsyncFn<TIn(CancellationToken)> invoke,
                                  double deadline, CancellationSource linked,
                                  CancellationToken token) const;
  Task<std::optional<TarvoZibboArenaFailure>> RenewAsync(TarvoZibboArenaCall call,
                                                         AsyncFn<> refreshAuth, double deadline,
                                                         CancellationSource linked,
                                                         CancellationToken token) const;
  template <class TOut>
  static ZibboArenaCallResult<TOut> Report(const TarvoZibboArenaFailure& failure);

  double _timeoutSeconds;
};

}  // namespace pondero

#include "game/arena/backend/call_runner_inl.h"
