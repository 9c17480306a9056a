#include "game/libs/tasks/thread_dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

#include "engine/async/worker.h"
#include "engine/base/log.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

using Queue = std::deque<std::function<void()>>;

// The queue belongs to the posted drain, so what is still in it at shutdown goes with that.
std::mutex queueMutex;
std::weak_ptr<Queue> openQueue;

void Drain(const std::shared_ptr<Queue>& queue) {
  std::unique_lock lock(queueMutex);
  while (!queue->empty()) {
    std::function<void()> action = std::move(queue->front());
    queue->pop_front();
    lock.unlock();
    if (!Guarded(std::exchange(action, {}))) return PostToMain([queue] { Drain(queue); });
    lock.lock();
  }
  openQueue.reset();
}

}  // namespace

void ThreadDispatcher::AddAction(std::function<void()> action) {
  const std::scoped_lock lock(queueMutex);
  std::shared_ptr<Queue> queue = openQueue.lock();
  if (!queue) {
    openQueue = queue = std::make_shared<Queue>();
    PostToMain([queue] { Drain(queue); });
  }
  queue->push_back(std::move(action));
}

}  // namespace pondero
