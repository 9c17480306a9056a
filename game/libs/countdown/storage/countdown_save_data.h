#pragma once

#include <map>
#include <memory>

#include "engine/base/owner.h"
#include "game/libs/countdown/storage/countdown_storage.h"

namespace pondero {

// Countdowns in save files: one for each category, read on first use, and one that lists them.
class CountdownSaveData : public ICountdownStorage, public Owner {
 public:
  CountdownSaveData();
  ~CountdownSaveData() override;

  Task<> InitAsync() override;
  Task<std::string> LoadAsync(std::string category) override;
  Task<> SaveAsync(std::string category, std::string json) override;
  Task<> DeleteAsync(std::string category) override;
  Task<List<std::string>> GetAllCategoriesAsync() override;

 private:
  struct Metadata;
  struct CategoryStorage;

  std::shared_ptr<CategoryStorage> Open(const std::string& category);

  std::unique_ptr<Metadata> _meta;
  std::map<std::string, std::shared_ptr<CategoryStorage>> _categoryStorages;
};

}  // namespace pondero
