#include "engine/net/network_call.h"

#include <list>
#include <thread>

#include "engine/async/worker.h"
#include "engine/base/global.h"

namespace engine {
namespace {

// Owned by the main thread. Destroying it stops the thread and waits for it.
struct Call {
  std::function<void()> deliver;
  std::jthread thread;
};

struct CallsInFlight {
  std::list<std::shared_ptr<Call>> calls;
};

void Deliver(const std::weak_ptr<Call>& finished) {
  const std::shared_ptr<Call> call = finished.lock();
  if (!call) return;
  call->thread.join();
  Global<CallsInFlight>().calls.remove(call);
  call->deliver();
}

}  // namespace

void detail::StartNetworkCall(std::function<void(const ShouldStop&)> job,
                              std::function<void()> deliver, CancellationToken token,
                              bool holdsDrivenClock) {
  const auto call = std::make_shared<Call>(std::move(deliver));
  Global<CallsInFlight>().calls.push_back(call);
  std::optional<BackgroundWork> work;
  if (holdsDrivenClock) work.emplace();
  call->thread =
      std::jthread([job = std::move(job), token = std::move(token), work = std::move(work),
                    self = std::weak_ptr(call)](const std::stop_token& shutdown) {
        job([&] { return shutdown.stop_requested() || token.IsCancelled(); });
        const auto finish = [self] { Deliver(self); };
        if (work) {
          work->Finish(finish);
        } else if (!shutdown.stop_requested()) {
          PostToMain(finish);
        }
      });
}

}  // namespace engine
