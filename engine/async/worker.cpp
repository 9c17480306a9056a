#include "engine/async/worker.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "engine/async/scheduler.h"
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
  std::vector<std::future<void>> workers;  // main thread only
};

// Never destroyed: other threads may post until the process ends.
Mailbox& TheMailbox() {
  static auto& mailbox = *new Mailbox;
  return mailbox;
}

std::vector<Posted> TakePosted(bool waitForWork) {
  Mailbox& box = TheMailbox();
  std::unique_lock lock(box.mutex);
  if (waitForWork) box.workEnded.wait(lock, [&] { return box.workUnderWay == 0; });
  return std::exchange(box.posted, {});
}

}  // namespace

bool IsMainThread() { return gettid() == getpid(); }

void PostToMain(std::function<void()> action) {
  Mailbox& box = TheMailbox();
  const std::scoped_lock lock(box.mutex);
  box.posted.push_back({box.nextOrder++, std::move(action)});
}

struct BackgroundWork::Ticket {
  Ticket() {
    const std::scoped_lock lock(TheMailbox().mutex);
    order = TheMailbox().nextOrder++;
    ++TheMailbox().workUnderWay;
  }
  ~Ticket() { End({}); }

  void End(std::function<void()> action) {
    Mailbox& box = TheMailbox();
    const std::scoped_lock lock(box.mutex);
    if (action) box.posted.push_back({order, std::exchange(action, {})});
    if (!std::exchange(ended, true) && --box.workUnderWay == 0) box.workEnded.notify_all();
  }

  uint64_t order = 0;
  bool ended = false;
};

BackgroundWork::BackgroundWork() : _ticket(std::make_shared<Ticket>()) {}

void BackgroundWork::Finish(std::function<void()> onMainThread) const {
  _ticket->End(std::move(onMainThread));
}

void detail::RunOnWorker(std::function<void()> job, std::function<void()> onMainThread) {
  // A thread a job: they are few, and some block for long.
  auto& workers = TheMailbox().workers;
  std::erase_if(workers, [](const std::future<void>& worker) {
    return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  workers.push_back(std::async(std::launch::async, [work = BackgroundWork(), job = std::move(job),
                                                    finish = std::move(onMainThread)]() mutable {
    job();
    work.Finish(std::exchange(finish, {}));
  }));
}

void Scheduler::RunPosted() {
  std::vector<Posted> posted = TakePosted(Time::IsDriven());
  std::ranges::stable_sort(posted, {}, &Posted::order);
  for (Posted& item : posted) Guarded(std::exchange(item.action, {}));
}

void Scheduler::Shutdown() {
  TheMailbox().workers.clear();
  TakePosted(false);
  detail::DestroyAllCoroutines();
}

}  // namespace engine
