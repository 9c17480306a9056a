/*
 * Script commands that write, check and print the game's stored settings. Writing picks a type
 * from the look of the value, unless the script asks for text, and flushes at once. The checks
 * compare settings as text, whatever type they were stored with, and share one helper that waits
 * and words the failure.
 */
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "tools/play/command.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

constexpr double kPatienceSeconds = 2;

// A number too large for an int, such as a date in ticks, is stored as the game would: as text.
void Store(Player&, const Arguments& arguments) {
  const std::string &key = arguments[0], &value = arguments[1];
  // The order decides the type: "12" becomes an int, "1.5" a float, "abc" text. A float needs its
  // point, so a whole number that ParseInt refuses keeps all its digits as text.
  if (const auto whole = ParseInt(value)) {
    Settings::SetInt(key, *whole);
  } else if (const auto number = ParseNumber(value); number && Contains(value, ".")) {
    Settings::SetFloat(key, static_cast<float>(*number));
  } else {
    Settings::SetString(key, value);
  }
  Settings::Flush();
}

// For a value such as "12" that must stay text, which Store would turn into an int.
void StoreText(Player&, const Arguments& arguments) {
  Settings::SetString(arguments[0], arguments[1]);
  Settings::Flush();
}

// The wanted part brings its own quotes, so that "none" can stand without them.
void Expect(Player& player, const std::string& key, const std::string& wanted,
            const std::function<bool()>& holds) {
  if (player.WaitUntil(holds, kPatienceSeconds)) return;
  throw Failure(fmt::format("expected {}, but the setting is {}", wanted,
                            Settings::Has(key) ? "'" + Settings::GetAsText(key) + "'" : "absent"));
}

void ExpectValue(Player& player, const Arguments& arguments) {
  const std::string &key = arguments[0], &value = arguments[1];
  // The word "absent" is reserved here: it asks for a missing key, not for a setting that reads
  // so.
  if (value == "absent") return Expect(player, key, "none", [&] { return !Settings::Has(key); });
  // Has is asked too, so that a missing key cannot pass for one with an empty value.
  Expect(player, key, "'" + value + "'",
         [&] { return Settings::Has(key) && Settings::GetAsText(key) == value; });
}

void ExpectPart(Player& player, const Arguments& arguments) {
  const std::string &key = arguments[0], &part = arguments[1];
  Expect(player, key, "a value with '" + part + "' in it",
         [&] { return Contains(Settings::GetAsText(key), part); });
}

void Print(Player&, const Arguments&) {
  for (const std::string& key : Settings::Keys())
    fmt::print("{} = {}\n", key, Settings::GetAsText(key));
  // Output to a pipe or file is buffered, and would otherwise appear late.
  std::fflush(stdout);
}

const CommandTable kSettings{
    {"setting KEY VALUE", Store, Command::Needs::Nothing},
    {"setting KEY text TEXT", StoreText, Command::Needs::Nothing},
    {"expect setting KEY VALUE", ExpectValue},
    {"expect setting KEY contains TEXT", ExpectPart},
    {"settings", Print},
};

}  // namespace
}  // namespace pondero::play
