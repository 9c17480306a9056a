#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A button, or a value that a tester can edit.
struct DebugOption {
  using Button = std::function<void()>;
  template <class T>
  struct Value {
    std::function<T()> get;
    std::function<void(T)> set;
  };

  std::string category;
  std::string name;
  std::variant<Button, Value<int>, Value<std::string>> control;
};

using DebugOptions = std::vector<DebugOption>;

// A panel over the running game that shows options by category. Unwired, there is none.
class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  virtual void AddOptions(DebugOptions options) {}
};

}  // namespace platform
