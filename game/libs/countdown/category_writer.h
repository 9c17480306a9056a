#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/libs/countdown/storage/countdown_storage.h"
#include "game/libs/countdown/tarvo_countdown.h"
#include "game/libs/tasks/task_chain.h"

namespace pondero {

// Decides when each category of countdowns is written, and keeps its writes in order. A failing
// storage is logged; the category is written again at its next request.
class CategoryWriter : public Owner {
 public:
  static constexpr double SAVE_INTERVAL_SECONDS = 10;
  // Asked when a write begins, so the latest state is stored. Nothing means the category is empty.
  using Documents = std::function<std::optional<std::string>(const std::string& category)>;

  CategoryWriter(std::shared_ptr<ICountdownStorage> storage, Documents documents);

  // Immediate requests are met by the next WriteDue, routine ones once an interval.
  void Request(const std::string& category, TarvoCountdown::Urgency urgency);
  void WriteDue() { WriteRequested(SAVE_INTERVAL_SECONDS); }
  void Flush() { WriteRequested(0); }

  // These take the place of the category's requests.
  void WriteNow(const std::string& category);
  Task<> DeleteAsync(const std::string& category);

 private:
  struct Category {
    std::optional<TarvoCountdown::Urgency> request;
    std::optional<double> lastSaveTime;
    bool isWriteQueued = false;
    TaskChain steps;
  };

  void WriteRequested(double routineInterval);
  Task<> StoreAsync(std::string category, std::optional<std::string> document);

  std::shared_ptr<ICountdownStorage> _storage;
  Documents _documents;
  std::map<std::string, Category> _categories;
};

}  // namespace pondero
