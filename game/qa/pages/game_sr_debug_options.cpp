/*
 * Offers three editable numbers and the buttons that log them. The options hold references and
 * pointers into the one instance, so that instance must outlive the console's use of them.
 */
#include "game/qa/pages/game_sr_debug_options.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/libs/prelude.h"

namespace pondero {

using platform::DebugOption;

GameSrDebugOptions& GameSrDebugOptions::Instance() { return Global<GameSrDebugOptions>(); }

platform::DebugOptions GameSrDebugOptions::Options() {
  const auto number = [](const char* name, int& value, int least) {
    return DebugOption{GameCategory, name,
                       DebugOption::Value<int>{
                           .get = [&value] { return value; },
                           .set = [&value, least](int given) { value = std::max(least, given); }}};
  };
  // Keeps the address, not the number, so a press logs the amount as it is then: "Select Level
  // requested: 7", or "Next Level requested." where there is none.
  const auto request = [](const char* name, const int* amount = nullptr) {
    return DebugOption{GameCategory, name, [=] {
                         Log::Info("[SRDebug] {} requested{}", name,
                                   amount ? fmt::format(": {}", *amount) : ".");
                       }};
  };
  return {request("Next Level"),
          request("Previous Level"),
          number("Selected Level", _selectedLevel, 1),
          request("Select Level", &_selectedLevel),
          number("Coin Amount", _coinAmount, 0),
          request("Add Coin", &_coinAmount),
          number("Booster Amount", _boosterAmount, 0),
          request("Add Boosters", &_boosterAmount)};
}

}  // namespace pondero
