#include "engine/async/worker.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <new>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/threads.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace engine {
namespace {

struct Posted {
  uint64_t order;
  std::function<void()> action;
};

struct Mailbox {
  std::mutex mutex;
  std::condition_variable workEnded;
  std::vector<Posted> posted;
  uint64_t nextOrder = 0;
  int workUnderWay = 0;
  pid_t process = getpid();
};

Mailbox& TheMailbox();

// In the child of a fork, the parent's work under way is done by threads that the child does not
// have, one of which may have held the lock as the fork came: the lock and its waiters are made
// anew, and that work no longer holds the clock. Other threads post here, so this is done as the
// child begins, while the thread that forked is its only one, and not when the mailbox is next
// used.
void ForgetTheParent() {
  Mailbox& box = TheMailbox();
  new (&box.mutex) std::mutex;
  new (&box.workEnded) std::condition_variable;
  box.workUnderWay = 0;
  box.process = getpid();
}

// Never destroyed: other threads may post until the process ends.
Mailbox& TheMailbox() {
  static auto& mailbox = []() -> Mailbox& {
    pthread_atfork(nullptr, nullptr, ForgetTheParent);
    return *new Mailbox;
  }();
  return mailbox;
}

std::vector<Posted> TakePosted(bool waitForWork) {
  Mailbox& box = TheMailbox();
  std::unique_lock lock(box.mutex);
  if (waitForWork) box.workEnded.wait(lock, [&] { return box.workUnderWay == 0; });
  return std::exchange(box.posted, {});
}

// A thread for each job under way, as some block for long; a thread whose job has ended waits a
// while for the next, as making one costs the main thread more than many a job.
class Workers {
 public:
  // Main thread.
  void Run(std::function<void()> job) {
    if (_process != getpid()) ForgetTheParents();
    std::erase_if(_threads, [](const std::future<void>& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    {
      const std::scoped_lock lock(_mutex);
      if (_idle > static_cast<int>(_handed.size())) {
        _handed.push_back(std::move(job));
        _jobHanded.notify_one();
        return;
      }
    }
    _threads.push_back(std::async(
        std::launch::async, [this, job = std::move(job), mark = ThreadMark("worker")]() mutable {
          // Held here, as what is given to the thread goes only with its future.
          const ThreadMark held = std::move(mark);
          held.NameThisThread();
          Serve(std::exchange(job, {}));
        }));
  }

  // Main thread: waits for every job to end, and ends every thread.
  void Stop() {
    if (_process != getpid()) ForgetTheParents();
    {
      const std::scoped_lock lock(_mutex);
      _isStopping = true;
    }
    _jobHanded.notify_all();
    _threads.clear();
    const std::scoped_lock lock(_mutex);
    _isStopping = false;
  }

 private:
  static constexpr auto kIdleTime = std::chrono::seconds(5);

  void Serve(std::function<void()> job) {
    std::unique_lock lock(_mutex);
    while (job) {
      lock.unlock();
      job();
      job = nullptr;  // What it holds goes now, rather than after the wait.
      lock.lock();
      ++_idle;
      if (_jobHanded.wait_for(lock, kIdleTime, [&] { return !_handed.empty() || _isStopping; }) &&
          !_handed.empty()) {
        job = std::move(_handed.front());
        _handed.pop_front();
      }
      --_idle;
    }
  }

  // After a fork the threads are the parent's, and no longer there to be waited for. The lock
  // and its waiters are theirs too: one may have held it as the fork came, so both are made anew.
  void ForgetTheParents() {
    new (&_mutex) std::mutex;
    new (&_jobHanded) std::condition_variable;
    new std::vector<std::future<void>>(std::move(_threads));
    _threads.clear();
    _idle = 0;
    _handed.clear();
    _process = getpid();
  }

  pid_t _process = getpid();
  std::mutex _mutex;
  std::condition_variable _jobHanded;
  std::deque<std::function<void()>> _handed;
  int _idle = 0;
  bool _isStopping = false;
  std::vector<std::future<void>> _threads;  // Main thread only.
};

// Never destroyed, as the mailbox.
Workers& TheWorkers() {
  static auto& workers = *new Workers;
  return workers;
}

}  // namespace

void PostToMain(std::function<void()> action) {
  Mailbox& box = TheMailbox();
  const std::scoped_lock lock(box.mutex);
  box.posted.push_back({box.nextOrder++, std::move(action)});
}

struct BackgroundWork::Ticket {
  Ticket() {
    Mailbox& box = TheMailbox();
    const std::scoped_lock lock(box.mutex);
    order = box.nextOrder++;
    ++box.workUnderWay;
  }
  ~Ticket() { End({}); }

  void End(std::function<void()> action) {
    Mailbox& box = TheMailbox();
    const std::scoped_lock lock(box.mutex);
    // Work of the parent's, whose end means nothing in the child of a fork.
    if (process != box.process) return;
    if (action) box.posted.push_back({order, std::exchange(action, {})});
    if (!std::exchange(ended, true) && --box.workUnderWay == 0) box.workEnded.notify_all();
  }

  uint64_t order = 0;
  bool ended = false;
  pid_t process = getpid();
};

BackgroundWork::BackgroundWork() : _ticket(std::make_shared<Ticket>()) {}

void BackgroundWork::Finish(std::function<void()> onMainThread) const {
  _ticket->End(std::move(onMainThread));
}

void RunOnWorkerDetached(std::function<void()> job) { TheWorkers().Run(std::move(job)); }

void detail::RunOnWorker(std::function<void()> job, std::function<void()> onMainThread) {
  TheWorkers().Run(
      [work = BackgroundWork(), job = std::move(job), finish = std::move(onMainThread)]() mutable {
        job();
        work.Finish(std::exchange(finish, {}));
      });
}

void Scheduler::RunPosted() {
  std::vector<Posted> posted = TakePosted(Time::IsDriven());
  std::ranges::stable_sort(posted, {}, &Posted::order);
  for (Posted& item : posted) Guarded(std::exchange(item.action, {}));
}

void Scheduler::Shutdown() {
  TheWorkers().Stop();
  TakePosted(false);
  detail::DestroyAllCoroutines();
}

}  // namespace engine
