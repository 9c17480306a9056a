#include "engine/base/global.h"

#include <vector>

namespace engine {
namespace {

struct Kept {
  std::shared_ptr<void> instance;
  std::function<void()> forget;
};

// Never destroyed: a program that exits without shutting down should not run half a shutdown.
std::vector<Kept>& Globals() {
  static auto& globals = *new std::vector<Kept>;
  return globals;
}

}  // namespace

void detail::KeepGlobal(std::shared_ptr<void> instance, std::function<void()> forget) {
  Globals().push_back({std::move(instance), std::move(forget)});
}

void ResetGlobals() {
  // A destructor may bring another global back to life; that one is then destroyed in its turn.
  while (!Globals().empty()) {
    Kept newest = std::move(Globals().back());
    Globals().pop_back();
    newest.instance.reset();
    newest.forget();
  }
}

}  // namespace engine
