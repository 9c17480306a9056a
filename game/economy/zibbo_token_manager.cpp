/*
 * Counts down the tokens of one attempt and lets the owner's callbacks react. Both operations
 * change the count first, then notify, and await their asynchronous callback last, so the caller
 * resumes only when that has finished.
 */
#include "game/economy/zibbo_token_manager.h"

#include <algorithm>

namespace pondero {

int ZibboTokenManager::NormalizeRemoteConfigZibboTokenCount(int raw) {
  // Setting the lowest bit turns an even count into the next odd one: 4 becomes 5, and 12 is
  // clamped to 9. Both limits are odd, so the result cannot leave the range.
  return std::clamp(raw, REMOTE_CONFIG_ZIBBO_TOKEN_MIN_ALLOWED,
                    REMOTE_CONFIG_ZIBBO_TOKEN_MAX_ALLOWED) |
         1;
}

// With a maximum of 3, a saved 2 stays 2, while 0 and 5 both give 3. _maxTokenCount must stay
// declared before _currentTokenCount, which is computed from it.
ZibboTokenManager::ZibboTokenManager(int maxTokenCount, int savedTokenCount,
                                     AsyncFn<void(int)> onTokenLost,
                                     AsyncFn<void(int)> onTokensRestored,
                                     std::function<void(int)> onTokenCountChanged)
    : _maxTokenCount(std::max(maxTokenCount, 1)),
      _currentTokenCount(savedTokenCount < 1 ? _maxTokenCount
                                             : std::min(savedTokenCount, _maxTokenCount)),
      _onTokenLost(std::move(onTokenLost)),
      _onTokensRestored(std::move(onTokensRestored)),
      _onTokenCountChanged(std::move(onTokenCountChanged)) {
  Log::Info("ZibboToken system initialized with {0} tokens (max {1})", _currentTokenCount,
            _maxTokenCount);
}

Task<bool> ZibboTokenManager::ConsumeTokenAsync() {
  if (_currentTokenCount < 1) {
    Log::Error("Attempted to consume ZibboToken but none remaining!");
    co_return false;
  }
  --_currentTokenCount;
  Log::Info("ZibboToken consumed!");
  OnTokenConsumed();
  if (_onTokenCountChanged) _onTokenCountChanged(_currentTokenCount);
  co_await _onTokenLost(_currentTokenCount);
  // Reads the count again after the wait, so the answer is true if the callback has restored the
  // tokens.
  co_return _currentTokenCount > 0;
}

Task<> ZibboTokenManager::RestoreTokensAsync() {
  _currentTokenCount = _maxTokenCount;
  Log::Info("ZibboTokens are restored!");
  if (_onTokenCountChanged) _onTokenCountChanged(_currentTokenCount);
  co_await _onTokensRestored(_currentTokenCount);
}

}  // namespace pondero
