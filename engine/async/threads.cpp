#include "engine/async/threads.h"

#include <pthread.h>

#include <map>
#include <mutex>
#include <new>

namespace engine {
namespace {

struct Census {
  std::mutex mutex;
  uint64_t lastId = 0;
  std::map<uint64_t, std::string> running;  // By id, so oldest first.
};

Census& TheCensus();

// The child of a fork has only the thread that forked: the others were the parent's, and so are
// the lock and the list, which one of them may have held halfway through a change, so both are
// made anew and the old list is left as it is.
void ForgetTheParent() {
  Census& census = TheCensus();
  new (&census.mutex) std::mutex;
  new (&census.running) std::map<uint64_t, std::string>;
}

// Never destroyed: a thread may end as the program does.
Census& TheCensus() {
  static auto& census = []() -> Census& {
    pthread_atfork(nullptr, nullptr, ForgetTheParent);
    return *new Census;
  }();
  return census;
}

}  // namespace

ThreadMark::ThreadMark(std::string name) {
  Census& census = TheCensus();
  const std::scoped_lock lock(census.mutex);
  _id = ++census.lastId;
  census.running.emplace(_id, std::move(name));
}

ThreadMark::~ThreadMark() {
  if (_id == 0) return;
  Census& census = TheCensus();
  const std::scoped_lock lock(census.mutex);
  census.running.erase(_id);
}

void ThreadMark::NameThisThread() const {
  if (_id == 0) return;
  std::string name;
  {
    Census& census = TheCensus();
    const std::scoped_lock lock(census.mutex);
    name = census.running.at(_id);
  }
  // The system keeps 15 characters of it.
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::vector<std::string> RunningThreads() {
  Census& census = TheCensus();
  const std::scoped_lock lock(census.mutex);
  std::vector<std::string> names;
  for (const auto& [id, name] : census.running) names.push_back(name);
  return names;
}

}  // namespace engine
