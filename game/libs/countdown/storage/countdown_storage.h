#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// Where countdowns are kept: one opaque document for each category, and the list of categories.
class ICountdownStorage {
 public:
  virtual ~ICountdownStorage() = default;

  virtual Task<> InitAsync() = 0;
  virtual Task<std::string> LoadAsync(std::string category) = 0;  // Empty if there is none.
  virtual Task<> SaveAsync(std::string category, std::string json) = 0;
  virtual Task<> DeleteAsync(std::string category) = 0;
  virtual Task<List<std::string>> GetAllCategoriesAsync() = 0;
};

}  // namespace pondero
