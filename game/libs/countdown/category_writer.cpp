/*
 * Gathers save requests by category and turns them into storage steps that run through one chain
 * for each category. WriteRequested picks the categories that are due, WriteNow queues a step that
 * fetches the document as it starts, and StoreAsync saves it, or deletes the category if there is
 * none.
 */
#include "game/libs/countdown/category_writer.h"

#include <algorithm>

#include "engine/base/time.h"

namespace pondero {

using Urgency = TarvoCountdown::Urgency;

CategoryWriter::CategoryWriter(std::shared_ptr<ICountdownStorage> storage, Documents documents)
    : _storage(std::move(storage)), _documents(std::move(documents)) {}

void CategoryWriter::Request(const std::string& category, Urgency urgency) {
  std::optional<Urgency>& request = _categories[category].request;
  request = std::max(request.value_or(urgency), urgency);
}

void CategoryWriter::WriteRequested(double routineInterval) {
  const double now = Time::Real();
  for (auto& [name, category] : _categories) {
    if (!category.request) continue;
    // With an interval of 10, a category last saved at 100 has a routine request of 104 met from
    // 110 on; Flush passes 0, so no request waits.
    const bool isRested = !category.lastSaveTime || now - *category.lastSaveTime >= routineInterval;
    if (category.request == Urgency::Immediate || isRested) WriteNow(name);
  }
}

void CategoryWriter::WriteNow(const std::string& name) {
  Category& category = _categories[name];
  category.request.reset();
  category.lastSaveTime = Time::Real();
  // A step that has not begun will fetch the latest document anyway, so a second one is needless.
  // The flag falls as the step begins, so a request made during the storing queues another.
  if (std::exchange(category.isWriteQueued, true)) return;
  category.steps.Enqueue([this, name] {
    _categories[name].isWriteQueued = false;
    return StoreAsync(name, _documents(name));
  });
}

Task<> CategoryWriter::DeleteAsync(const std::string& name) {
  Category& category = _categories[name];
  category.request.reset();
  // A write requested from now on must come after the deletion, not join one queued before it.
  category.isWriteQueued = false;
  return category.steps.Enqueue([this, name] { return StoreAsync(name, std::nullopt); });
}

Task<> CategoryWriter::StoreAsync(std::string category, std::optional<std::string> document) {
  try {
    co_await (document ? _storage->SaveAsync(category, *document)
                       : _storage->DeleteAsync(category));
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

}  // namespace pondero
