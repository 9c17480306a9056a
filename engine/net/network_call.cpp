#include "engine/net/network_call.h"

#include <fmt/format.h>

#include <chrono>
#include <future>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/async/threads.h"
#include "engine/async/worker.h"
#include "engine/base/global.h"
#include "engine/net/network_error.h"

namespace engine {
namespace {

// Owned by the main thread. Destroying it stops the thread and waits for it.
struct Call {
  std::function<void()> deliver;
  std::jthread thread;
};

// The steps that calls gave up on, each with what tells that it has ended. Never destroyed, as
// the calls' threads add to it; emptied as the calls in flight go, after their threads have ended.
struct GivenUp {
  std::mutex mutex;
  std::list<std::pair<std::future<void>, std::jthread>> steps;
};

GivenUp& TheGivenUp() {
  static auto& givenUp = *new GivenUp;
  return givenUp;
}

struct CallsInFlight {
  CallsInFlight() = default;
  CallsInFlight(const CallsInFlight&) = delete;
  CallsInFlight& operator=(const CallsInFlight&) = delete;
  ~CallsInFlight() {
    calls.clear();
    GivenUp& givenUp = TheGivenUp();
    const std::scoped_lock lock(givenUp.mutex);
    givenUp.steps.clear();
  }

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

void RunUninterruptible(std::function<void()> step, const std::function<void()>& check) {
  std::promise<void> ending;
  std::future<void> ended = ending.get_future();
  std::jthread thread =
      StartThread("network step", [step = std::move(step), ending = std::move(ending)]() mutable {
        step();
        ending.set_value();
      });
  try {
    do {
      check();
    } while (ended.wait_for(std::chrono::milliseconds(kNetworkPollMs)) !=
             std::future_status::ready);
  } catch (...) {
    GivenUp& givenUp = TheGivenUp();
    const std::scoped_lock lock(givenUp.mutex);
    std::erase_if(givenUp.steps, [](auto& kept) {
      return kept.first.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    givenUp.steps.emplace_back(std::move(ended), std::move(thread));
    throw;
  }
}

void detail::StartNetworkCall(std::function<void(const ShouldStop&)> job,
                              std::function<void()> deliver, CancellationToken token,
                              bool holdsDrivenClock) {
  const auto call = std::make_shared<Call>(std::move(deliver));
  Global<CallsInFlight>().calls.push_back(call);
  std::optional<BackgroundWork> work;
  if (holdsDrivenClock) work.emplace();
  try {
    call->thread = StartThread(
        "network call", [job = std::move(job), token = std::move(token), work = std::move(work),
                         self = std::weak_ptr(call)](const std::stop_token& shutdown) {
          job([&] { return shutdown.stop_requested() || token.IsCancelled(); });
          const auto finish = [self] { Deliver(self); };
          if (work) {
            work->Finish(finish);
          } else if (!shutdown.stop_requested()) {
            PostToMain(finish);
          }
        });
  } catch (const std::system_error& error) {
    // As where the system has room for no more threads: the call fails as one that found no
    // network would, and callers play on as they do then.
    Global<CallsInFlight>().calls.remove(call);
    throw NetworkError(fmt::format("No thread could be had for a network call: {}", error.what()));
  }
}

}  // namespace engine
