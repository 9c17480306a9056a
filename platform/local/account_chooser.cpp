#include "platform/local/account_chooser.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"
#include "platform/services/store_folder.h"

namespace platform {
namespace {

using engine::Json;
using services::ProviderAccount;
using Done = std::function<void(std::optional<ProviderAccount>)>;

// Limits the buttons on the card only; the file keeps every account.
constexpr size_t kMaxAccounts = 6;

std::filesystem::path AccountsFile() { return services::StorePath("provider_accounts.json"); }

// A file that is missing, malformed or not an object counts as empty, so callers can look up a
// provider without checking first.
Json ReadAll() {
  const std::optional<Json> all = Json::TryParse(engine::TryReadFile(AccountsFile()).value_or(""));
  return all && all->IsObject() ? *all : Json::Object();
}

std::string Title(const std::string& provider) {
  return StandInText(provider == "GOOGLE" ? "social.google_title" : "social.facebook_title");
}

// An address in the reserved example domain, from the letters of the name.
std::string EmailOf(const std::string& name) {
  std::string local;
  for (const char c : engine::ToLower(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) local += c;
  }
  return (local.empty() ? "player" : local) + "@example.com";
}

void AskForName(const std::string& provider, const Done& onDone) {
  const engine::Ref<StandInCard> card =
      StandInCard::Open({.title = Title(provider),
                         .text = StandInText("social.name_prompt"),
                         .picture = "content/stand_ins/art#account",
                         .footnote = StandInText("social.footnote"),
                         .choices = {{"continue", StandInText("social.continue"), "green", true},
                                     {"cancel", StandInText("social.cancel"), "red"}},
                         .field = StandInText("social.name_hint")});
  // The card is captured because the typed name is read from its field only after it closes.
  card->onClosed.Subscribe([provider, onDone, card](int choice) {
    const std::string name(engine::Trim(card->FieldText()));
    // Choice 0 is "continue"; any other value, including a close without a button, counts as a
    // cancel.
    if (choice != 0) return onDone(std::nullopt);
    // A blank name opens a fresh card, and the same callback waits on for that one's answer.
    if (name.empty()) return AskForName(provider, onDone);
    onDone(AccountChooser::AddAccount(provider, name));
  });
}

}  // namespace

std::vector<ProviderAccount> AccountChooser::Accounts(const std::string& provider) {
  std::vector<ProviderAccount> accounts;
  const Json all = ReadAll();
  for (const Json& item : all[provider].Items()) {
    accounts.push_back({item["id"].Text(), item["name"].Text(), item["email"].Text()});
  }
  return accounts;
}

// Reads the whole file, changes it and writes it back, so the accounts of other providers survive.
// Names are not checked for duplicates: the same name twice makes two accounts with different
// random ids.
ProviderAccount AccountChooser::AddAccount(const std::string& provider, const std::string& name) {
  const ProviderAccount account{engine::ToHex(engine::RandomBytes(8)), name, EmailOf(name)};
  Json all = ReadAll();
  // The first account of a provider has no array to join yet.
  Json list = all[provider].IsArray() ? all[provider] : Json::Array();
  list.Add(Json::Object({{"id", account.id}, {"name", account.name}, {"email", account.email}}));
  all.Set(provider, list);
  engine::WriteFileAtomically(AccountsFile(), all.DumpIndented());
  return account;
}

void AccountChooser::Choose(const std::string& provider,
                            std::function<void(std::optional<ProviderAccount>)> onDone) {
  std::vector<ProviderAccount> accounts = Accounts(provider);
  // New accounts are appended, so the oldest stand at the front: with 8 stored, the first 2 are
  // left off the card.
  if (accounts.size() > kMaxAccounts)
    accounts.erase(accounts.begin(), accounts.end() - kMaxAccounts);
  StandInCard::Content content{.title = Title(provider),
                               .text = StandInText("social.choose"),
                               .picture = "content/stand_ins/art#account",
                               .footnote = StandInText("social.footnote")};
  for (size_t i = 0; i < accounts.size(); ++i) {
    content.choices.push_back({fmt::format("account_{}", i + 1),
                               accounts[i].name + " (" + accounts[i].email + ")", "blue"});
  }
  content.choices.push_back({"another", StandInText("social.another")});
  content.choices.push_back({"cancel", StandInText("social.cancel"), "red"});
  const engine::Ref<StandInCard> card = StandInCard::Open(std::move(content));
  // The choice is an index into the buttons, so the handler captures the shortened list that they
  // were made from. With 3 accounts, 0 to 2 pick one, 3 is "another" and 4 is "cancel"; a negative
  // choice ends as a cancel too.
  card->onClosed.Subscribe([provider, accounts, onDone](int choice) {
    if (choice >= 0 && choice < static_cast<int>(accounts.size())) return onDone(accounts[choice]);
    if (choice == static_cast<int>(accounts.size())) return AskForName(provider, onDone);
    onDone(std::nullopt);
  });
}

}  // namespace platform
