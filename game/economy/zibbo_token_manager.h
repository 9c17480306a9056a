#pragma once

#include <functional>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// One attempt's allowance of counted mistakes. It stores nothing; each callback gets the new count.
class ZibboTokenManager : public Owner {
 public:
  static constexpr int REMOTE_CONFIG_ZIBBO_TOKEN_MIN_ALLOWED = 3;
  static constexpr int REMOTE_CONFIG_ZIBBO_TOKEN_MAX_ALLOWED = 9;
  static inline Event<> OnTokenConsumed;

  // Within the limits, and odd, so that the row has a middle.
  static int NormalizeRemoteConfigZibboTokenCount(int raw);

  // Starts full unless the saved count is a partial one.
  ZibboTokenManager(int maxTokenCount, int savedTokenCount, AsyncFn<void(int)> onTokenLost,
                    AsyncFn<void(int)> onTokensRestored,
                    std::function<void(int)> onTokenCountChanged);

  int MaxTokenCount() const { return _maxTokenCount; }
  int CurrentTokenCount() const { return _currentTokenCount; }
  // Answers whether any are left.
  Task<bool> ConsumeTokenAsync();
  Task<> RestoreTokensAsync();

 private:
  int _maxTokenCount, _currentTokenCount;
  AsyncFn<void(int)> _onTokenLost, _onTokensRestored;
  std::function<void(int)> _onTokenCountChanged;
};

}  // namespace pondero
