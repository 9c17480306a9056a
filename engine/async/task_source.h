#pragma once

#include "engine/async/task.h"

namespace engine {

// When those who wait go on: inside the call that sets the result, or on the next frame.
enum class Resume { Inline, Deferred };

namespace detail {

class TaskSourceBase {
 public:
  bool IsDone() const { return _producer->state->IsDone(); }
  // False once everyone who waited has been stopped or freed.
  bool IsWanted() const { return _producer->state->IsWanted(); }

  bool TrySetError(std::exception_ptr error) const;
  template <std::derived_from<std::exception> Exception>
  bool TrySetError(const Exception& error) const {
    return TrySetError(std::make_exception_ptr(error));
  }
  bool TrySetCancelled() const;

 protected:
  TaskSourceBase(TaskState* state, Resume resume);
  const std::shared_ptr<TaskState>& State() const { return _producer->state; }

 private:
  struct Producer {
    ~Producer() { state->Abandon(); }
    std::shared_ptr<TaskState> state;
    Resume resume;
  };
  std::shared_ptr<Producer> _producer;
};

}  // namespace detail

// A task that is finished by hand. Copies finish the same task; the first outcome counts. If the
// last copy goes without one, those who wait never go on.
template <class T = void>
class TaskSource : public detail::TaskSourceBase {
 public:
  TaskSource() : TaskSource(Resume::Inline) {}
  explicit TaskSource(Resume resume) : TaskSourceBase(new detail::TypedState<T>, resume) {}

  Task<T> GetTask() const { return Task<T>(State()); }

  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return TrySetError(nullptr);
  }
  template <class Value = T>
    requires(!std::is_void_v<T>)
  bool TrySetResult(Value&& value) const {
    if (IsDone()) return false;
    static_cast<detail::TypedState<T>&>(*State()).value.emplace(std::forward<Value>(value));
    return TrySetError(nullptr);
  }
};

}  // namespace engine
