/*
 * Keeps the countdowns of each category in a save file of its own, and the list of known
 * categories in another. Open makes the storage of a category on first request, which also begins
 * its load, and each operation awaits that load before it touches the data. InitAsync loads the
 * list, so it has to be awaited before the list is read or changed.
 */
#include "game/libs/countdown/storage/countdown_save_data.h"

#include "game/libs/save/local_save_data_processor.h"

namespace pondero {
namespace {

struct MetadataContainer {
  std::string appVersion;
  List<std::string> categories;
  JSON_PASCAL_FIELDS(appVersion, categories)
};

struct CountdownDataContainer {
  std::string appVersion;
  std::string countdownsJson;
  JSON_PASCAL_FIELDS(appVersion, countdownsJson)
};

// Ties the data to the processor that loads and saves it. Both members exist before the
// constructor's body runs, so Init can use them although they are declared below it.
template <class Container>
struct SaveFile {
  explicit SaveFile(const std::string& name) {
    processor->Init(data, name + ".dat", name + ".bkp");
  }

  std::shared_ptr<Container> data = std::make_shared<Container>();
  std::shared_ptr<SaveDataProcessor> processor = std::make_shared<LocalSaveDataProcessor>();
};

}  // namespace

struct CountdownSaveData::Metadata : SaveFile<MetadataContainer> {
  Metadata() : SaveFile("_Countdown_Meta") {}
};

// Everyone who asks for a category waits for the same one load.
struct CountdownSaveData::CategoryStorage : SaveFile<CountdownDataContainer> {
  // Category "CatA" gives Countdown_CatA.dat and Countdown_CatA.bkp. The base is built before the
  // member loaded, so Init has run by the time LoadAsync is called.
  explicit CategoryStorage(const std::string& category) : SaveFile("Countdown_" + category) {}

  Task<FileOperationResult> loaded = processor->LoadAsync();
};

CountdownSaveData::CountdownSaveData() : _meta(std::make_unique<Metadata>()) {}
// Defined here because the unique_ptr needs the complete Metadata to destroy it, and the header
// only declares that type.
CountdownSaveData::~CountdownSaveData() = default;

Task<> CountdownSaveData::InitAsync() { co_await _meta->processor->LoadAsync(); }

Task<std::string> CountdownSaveData::LoadAsync(std::string category) {
  const auto storage = Open(category);
  co_await storage->loaded;
  co_return storage->data->countdownsJson;
}

// Both arguments are taken by value, since a reference could dangle once the coroutine is
// suspended.
Task<> CountdownSaveData::SaveAsync(std::string category, std::string json) {
  const auto storage = Open(category);
  co_await storage->loaded;
  storage->data->countdownsJson = std::move(json);
  const Task<bool> saved = storage->processor->SaveAsync();
  if (List<std::string>& known = _meta->data->categories; !known.Contains(category)) {
    known.push_back(category);
    co_await _meta->processor->SaveAsync();
  }
  co_await saved;
}

// The storage stays open, emptied, so that a later save queues behind the deletion.
Task<> CountdownSaveData::DeleteAsync(std::string category) {
  const auto storage = Open(category);
  co_await storage->loaded;
  // LoadAsync answers from this memory, so without the clearing it would still give the deleted
  // text.
  storage->data->countdownsJson.clear();
  const Task<FileOperationResult> deleted = storage->processor->DeleteAsync();
  if (_meta->data->categories.Remove(category)) co_await _meta->processor->SaveAsync();
  co_await deleted;
}

Task<List<std::string>> CountdownSaveData::GetAllCategoriesAsync() {
  co_return _meta->data->categories;
}

std::shared_ptr<CountdownSaveData::CategoryStorage> CountdownSaveData::Open(
    const std::string& category) {
  // For a new category operator[] inserts a null pointer, and the reference lets the next line
  // fill that very entry.
  std::shared_ptr<CategoryStorage>& storage = _categoryStorages[category];
  if (!storage) storage = std::make_shared<CategoryStorage>(category);
  return storage;
}

}  // namespace pondero
