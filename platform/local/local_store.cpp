/*
 * Sells products through a confirmation card and keeps the non-consumable ones in a JSON file.
 * ConnectAsync must come before BuyAsync, since it fills _wares from the price file, and a product
 * that is not in _wares cannot be bought. BuyAsync shows one card at a time through AskAsync, with
 * _question holding the answer to the latest one.
 */
#include "platform/local/local_store.h"

#include <cmath>

#include "engine/async/task_source.h"
#include "engine/async/wait.h"
#include "engine/base/app_config.h"
#include "engine/base/data_node.h"
#include "engine/base/files.h"
#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "engine/base/paths.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"
#include "platform/services/store_folder.h"

namespace platform {
namespace {

using namespace engine;

struct StoreSettings {
  static constexpr auto kSection = "store";
  bool available = true;
  JSON_FIELDS(available)
};

constexpr const char* kOwnedName = "store_owned.json";

// The store account's purchases live with the services, which every device of the player shares,
// so that a second device restores them. A device from before kept them in its own folder.
std::filesystem::path OwnedFile() { return services::StorePath(kOwnedName); }
std::filesystem::path DeviceOwnedFile() { return DataPath(kOwnedName); }

// Far more than every product there is, owned.
constexpr size_t kMaxOwnedBytes = 1 << 20;

List<std::string> ReadOwnedFile(const std::filesystem::path& file) {
  SetAsideIfStrange(file);
  const std::string text = TryReadOwnFile(file, kMaxOwnedBytes).value_or("");
  return TryParseJson<List<std::string>>(text).value_or(List<std::string>{});
}

// Joins both files without duplicates, the shared one first: [a, b] there and [b, c] on the device
// give [a, b, c].
List<std::string> ReadOwned() {
  List<std::string> owned = ReadOwnedFile(OwnedFile());
  for (std::string& id : ReadOwnedFile(DeviceOwnedFile())) {
    if (!owned.Contains(id)) owned.push_back(std::move(id));
  }
  return owned;
}

void AddOwned(const std::string& id) {
  List<std::string> owned = ReadOwned();
  if (owned.Contains(id)) return;
  owned.push_back(id);
  // Writes the joined list, so what only the device's own file held reaches the shared one with
  // the next new purchase.
  WriteFileAtomically(OwnedFile(), ToJsonText(owned));
}

}  // namespace

Task<StoreFront> LocalStore::ConnectAsync(std::vector<StoreListing> listings) {
  if (!Config<StoreSettings>().available) throw NotSupportedError("The store is switched off.");
  const DataNode prices = LoadYaml(AssetPath("content/store/prices.yaml"));
  const List<std::string> owned = ReadOwned();
  StoreFront front;
  for (const auto& [id, isConsumable] : listings) {
    const DataNode entry = prices["products"][id];
    // A listing without a price entry is left out, rather than failing the whole connection.
    if (!entry.Exists()) continue;
    // A decimal price is seldom exact as a double, so the product is rounded to the nearest whole
    // number; cutting it off could lose one unit.
    const StorePrice price{prices["currency"].AsString(),
                           std::llround(entry["price"].AsDouble() * StorePrice::kMicrosPerUnit)};
    _wares[id] = {entry["title"].AsString(), price, isConsumable};
    front.products.push_back({id, price});
    if (!isConsumable && owned.Contains(id)) front.ownedIds.push_back(id);
  }
  co_return front;
}

Task<bool> LocalStore::BuyAsync(std::string id) {
  const auto ware = _wares.find(id);
  if (ware == _wares.end() || !_question.IsDone()) {
    // One sale at a time. The refusal comes after that sale's answer, not to be taken for it.
    co_await Task<bool>(_question);
    co_await NextFrame();
    co_return false;
  }
  // Taken before the wait, so the sale is recorded by the kind the product had when the card
  // opened, even if ConnectAsync replaces the ware meanwhile.
  const bool isConsumable = ware->second.isConsumable;
  _question = AskAsync(ware->second);
  const bool isBought = co_await Task<bool>(_question);
  if (isBought && !isConsumable) AddOwned(id);
  co_return isBought;
}

// Not a coroutine: the ware is read in full before this returns, so the reference need not outlive
// the call.
Task<bool> LocalStore::AskAsync(const Ware& ware) {
  constexpr int kBuy = 0;
  const Ref<StandInCard> card = StandInCard::Open({
      .title = StandInText("store.title"),
      .text = fmt::format("{}\n{} {:.2f}", StandInText(ware.titleKey), ware.price.isoCurrencyCode,
                          ware.price.Amount()),
      .picture = "content/ui/icons#shop",
      .footnote = StandInText("store.footnote"),
      .choices = {{"confirmPurchase", StandInText("store.buy")},
                  {"cancelPurchase", StandInText("store.cancel"), "red"}},
  });
  const TaskSource<bool> answer;
  // The cancel button gives 1 and Escape gives kDismissed, so anything but the buy button answers
  // false.
  On(card->onClosed, [answer](int choice) { answer.TrySetResult(choice == kBuy); });
  return answer.GetTask();
}

}  // namespace platform
