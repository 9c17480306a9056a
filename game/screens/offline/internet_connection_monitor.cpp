/*
 * Decides whether the game is online from device reachability and, if configured, a web request.
 * Tick settles the status at once or starts a probe, and PumpPendingProbe later turns the probe's
 * answer into a status. At most one probe is pending, and its spacing depends on the current
 * status and the run of failures.
 */
#include "game/screens/offline/internet_connection_monitor.h"

#include <algorithm>

#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "engine/net/http.h"
#include "platform/device.h"

namespace pondero {
namespace {

class WebRequestProbe final : public IInternetProbe {
 public:
  WebRequestProbe(const std::string& url, int timeoutSeconds)
      : _isAnswered(AskAsync({.method = "HEAD", .url = url, .timeoutSeconds = 1.0 * timeoutSeconds},
                             _cancellation.Token())) {}

  bool IsDone() const override { return _isAnswered.IsDone(); }
  // The result is read only after the task is done.
  bool IsSuccess() const override { return IsDone() && _isAnswered.Result(); }
  void Abort() override { _cancellation.Cancel(); }

 private:
  static Task<bool> AskAsync(HttpRequest request, CancellationToken token) {
    try {
      // Redirects count as an answer too, as anything below 400 does; a thrown Error counts as
      // failure.
      co_return (co_await Http::SendAsync(std::move(request), token)).status < 400;
    } catch (const Error&) {
      co_return false;
    }
  }

  // Must be declared before the task, whose initializer already takes a token from it.
  CancellationSource _cancellation;
  Task<bool> _isAnswered;
};

}  // namespace

InternetConnectionMonitor::InternetConnectionMonitor()
    : ReachabilityProbe([] { return Seam<platform::IDevice>().IsNetworkReachable(); }),
      ProbeFactory([](const std::string& url, int timeoutSeconds) {
        return std::make_unique<WebRequestProbe>(url, timeoutSeconds);
      }),
      TimeProvider([] { return Time::Real(); }) {}

void InternetConnectionMonitor::Tick() {
  if (!_config) return;
  if (!ReachabilityProbe()) {
    AbortPendingProbe();
    // Losing the network ends the run of failures, so the first probe after it returns is not
    // delayed.
    _consecutiveProbeFailures = 0;
    Complete(ConnectionStatus::Disconnected);
  } else if (!_config->verifyWithUrl) {
    AbortPendingProbe();
    Complete(ConnectionStatus::Connected);
  } else if (!_pendingProbe && TimeProvider() - _lastUrlProbeTime >= MinimumProbeSpacing()) {
    // Only starts the request; the old status stands until the answer is pumped.
    _pendingProbe = ProbeFactory(_config->VerificationAddress(), _config->requestTimeoutSeconds);
  }
}

void InternetConnectionMonitor::ForceCheck() {
  // Lifts the spacing only: a probe that is still pending is not doubled.
  _lastUrlProbeTime = kNever;
  Tick();
}

void InternetConnectionMonitor::PumpPendingProbe() {
  if (!_pendingProbe || !_pendingProbe->IsDone()) return;
  // The field is emptied before Complete raises its events, so a listener that starts a check
  // finds no stale probe.
  const bool isSuccess = std::exchange(_pendingProbe, nullptr)->IsSuccess();
  _lastUrlProbeTime = TimeProvider();
  _consecutiveProbeFailures = isSuccess ? 0 : _consecutiveProbeFailures + 1;
  Complete(isSuccess ? ConnectionStatus::Connected : ConnectionStatus::Disconnected);
}

// While connected, the regular verify interval applies. After one failure the next tick may retry
// at once, then the wait doubles: with an interval of 3, two failures give 6 seconds, three give
// 12, four give 24, and five or more give 48, all before the cap. The cap is never below the
// interval itself.
float InternetConnectionMonitor::MinimumProbeSpacing() const {
  if (!_config) return 0;
  if (_status == ConnectionStatus::Connected) return _config->urlVerifyIntervalSeconds;
  if (_consecutiveProbeFailures < 2) return 0;
  const float interval = _config->checkIntervalSeconds;
  const auto factor = static_cast<float>(1 << std::min(_consecutiveProbeFailures - 1, 4));
  return std::min(interval * factor, std::max(MaxFailureBackoffSeconds, interval));
}

void InternetConnectionMonitor::AbortPendingProbe() {
  if (_pendingProbe) std::exchange(_pendingProbe, nullptr)->Abort();
}

void InternetConnectionMonitor::Complete(ConnectionStatus status) {
  // The new status is stored before listeners hear of it. OnStatusChanged fires only on a change,
  // OnCheckCompleted after every finished check.
  if (std::exchange(_status, status) != status) OnStatusChanged(status);
  OnCheckCompleted(status);
}

}  // namespace pondero
