#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pondero {

// A flag that many callers can hold. It reads `stateToProtect` while any of them does.
template <typename CallerKey>
class SharedBool {
 public:
  // Called for each new holder, and once when the last one leaves.
  using SetAction = std::function<void(bool state, const CallerKey& key)>;

  explicit SharedBool(bool stateToProtect, SetAction setAction = {})
      : _stateToProtect(stateToProtect), _setAction(std::move(setAction)) {}

  bool GetState() const { return _callers.empty() ? !_stateToProtect : _stateToProtect; }
  operator bool() const { return GetState(); }
  std::string ToString() const { return GetState() ? "True" : "False"; }

  void SetState(bool state, CallerKey key) {
    if constexpr (std::is_pointer_v<CallerKey>) {
      if (!key) return;
    }
    const auto held = std::find(_callers.begin(), _callers.end(), key);
    if (state == _stateToProtect) {
      if (held != _callers.end()) return;
      _callers.push_back(key);
    } else {
      if (held == _callers.end()) return;
      _callers.erase(held);
      if (!_callers.empty()) return;
    }
    if (_setAction) _setAction(state, key);
  }

 private:
  std::vector<CallerKey> _callers;  // Only ever a handful, so keys need no hash.
  bool _stateToProtect;
  SetAction _setAction;
};

}  // namespace pondero
