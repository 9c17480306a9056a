#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

namespace engine {
namespace detail {
struct CancellationState;
}

// Keeps a cancellation callback registered for as long as a copy of it exists.
using CancellationRegistration = std::shared_ptr<const void>;

// A default-made token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;

  // Any thread may ask; everything else here belongs to the main thread.
  bool IsCancelled() const;
  bool CanBeCancelled() const { return _state != nullptr; }
  void ThrowIfCancelled() const;
  // Calls at once when already cancelled.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

  std::shared_ptr<detail::CancellationState> _state;
};

// Copies cancel the same token.
class CancellationSource {
 public:
  CancellationSource();
  // Also cancelled when any of the given tokens is.
  static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

  CancellationToken Token() const { return CancellationToken(_state); }
  bool IsCancelled() const { return Token().IsCancelled(); }
  void Cancel() const;
  // In real time.
  void CancelAfter(double seconds) const;

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
