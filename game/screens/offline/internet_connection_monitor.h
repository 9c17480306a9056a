#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/base/event.h"
#include "game/screens/offline/internet_check_config.h"

namespace pondero {

enum class ConnectionStatus { Unknown = 0, Connected = 1, Disconnected = 2 };

// One confirming request in flight.
class IInternetProbe {
 public:
  virtual ~IInternetProbe() = default;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccess() const = 0;
  virtual void Abort() = 0;
};

// Tells whether the device is online: by the platform's word, confirmed with a request if the
// settings ask for it.
class InternetConnectionMonitor {
 public:
  static constexpr float MaxFailureBackoffSeconds = 30;

  Event<ConnectionStatus> OnStatusChanged;
  Event<ConnectionStatus> OnCheckCompleted;  // Changed or not.

  std::function<bool()> ReachabilityProbe;
  std::function<std::unique_ptr<IInternetProbe>(const std::string& url, int timeoutSeconds)>
      ProbeFactory;
  std::function<double()> TimeProvider;

  // With the device, HTTP and the real time.
  InternetConnectionMonitor();
  ~InternetConnectionMonitor() { AbortPendingProbe(); }

  ConnectionStatus Status() const { return _status; }
  bool IsProbeInFlight() const { return _pendingProbe != nullptr; }

  void Configure(InternetCheckConfig config) { _config = std::move(config); }
  void Tick();
  // A tick that does not wait out the spacing of requests.
  void ForceCheck();
  void PumpPendingProbe();

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();

  float MinimumProbeSpacing() const;
  void AbortPendingProbe();
  void Complete(ConnectionStatus status);

  ConnectionStatus _status = ConnectionStatus::Unknown;
  std::optional<InternetCheckConfig> _config;
  std::unique_ptr<IInternetProbe> _pendingProbe;
  double _lastUrlProbeTime = kNever;
  int _consecutiveProbeFailures = 0;
};

}  // namespace pondero
