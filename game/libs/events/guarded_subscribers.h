#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pondero {

// Subscribers that are called one by one: one that throws is handed to the caller's error
// handler, and the others still run. Each has a name, for that handler's report.
template <class... Args>
class GuardedSubscribers {
 public:
  using Function = std::function<void(Args...)>;
  using OnError = std::function<void(const std::string& name, const std::exception& error)>;

  int Add(std::string name, Function function) {
    _entries.push_back({++_lastToken, std::move(name), std::move(function)});
    return _lastToken;
  }
  void Remove(int token) {
    std::erase_if(_entries, [token](const Entry& entry) { return entry.token == token; });
  }
  bool Empty() const { return _entries.empty(); }
  void Clear() { _entries.clear(); }

  // Calls those who subscribed when it began, so a subscriber may unsubscribe on the way.
  void Raise(const OnError& onError, Args... args) const {
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries) {
      try {
        entry.function(args...);
      } catch (const std::exception& error) {
        if (onError) onError(entry.name, error);
      }
    }
  }

 private:
  struct Entry {
    int token;
    std::string name;
    Function function;
  };
  std::vector<Entry> _entries;
  int _lastToken = 0;
};

}  // namespace pondero
