/*
 * Shares a cancelled flag and a list of weakly held callbacks between a source, its copies and its
 * tokens. Register hands the caller the owning pointer to a callback, and cancelling runs those
 * still owned. A linked source is a new one that registers its own canceller with each given
 * token.
 */
#include "engine/async/cancellation.h"

#include <atomic>
#include <vector>

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace engine {

struct detail::CancellationState {
  std::atomic<bool> cancelled = false;
  std::vector<std::weak_ptr<std::function<void()>>> callbacks;
  std::vector<CancellationRegistration> links;
};

namespace {

// A callback that cancels the token, if anyone still cares for it.
std::function<void()> Canceller(std::weak_ptr<detail::CancellationState> weak) {
  return [weak = std::move(weak)] {
    const auto state = weak.lock();
    // Only the first caller gets past the exchange, so the callbacks run at most once.
    if (!state || state->cancelled.exchange(true)) return;
    // Each callback is locked at its turn, so one that an earlier callback has let go of is
    // skipped.
    for (const auto& registered : std::exchange(state->callbacks, {})) {
      if (const auto callback = registered.lock()) Guarded(*callback);
    }
  };
}

}  // namespace

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state)
    : _state(std::move(state)) {}

bool CancellationToken::IsCancelled() const { return _state && _state->cancelled; }

void CancellationToken::ThrowIfCancelled() const {
  if (IsCancelled()) throw CancelledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!_state) return {};
  if (IsCancelled()) {
    callback();
    return {};
  }
  // It holds the token too: a linked one must outlast its source while somebody listens.
  struct Registered {
    std::function<void()> callback;
    std::shared_ptr<detail::CancellationState> token;
  };
  const auto registered = std::make_shared<Registered>(std::move(callback), _state);
  // Keeps the list of a long-lived token from growing with registrations that have come and gone.
  std::erase_if(_state->callbacks, [](const auto& weak) { return weak.expired(); });
  // Points at the callback but shares ownership of the whole Registered, so it expires with the
  // caller's last copy.
  _state->callbacks.emplace_back(
      std::shared_ptr<std::function<void()>>(registered, &registered->callback));
  return registered;
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
  CancellationSource source;
  for (const CancellationToken& token : tokens) {
    // The canceller holds the new state weakly; a strong hold would make a circle through `links`.
    source._state->links.push_back(token.Register(Canceller(source._state)));
  }
  return source;
}

void CancellationSource::Cancel() const { Canceller(_state)(); }

void CancellationSource::CancelAfter(double seconds) const {
  DelayRealtime(seconds).OnDone(Canceller(_state));
}

}  // namespace engine
