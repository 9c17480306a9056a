#pragma once

#include <cstdint>
#include <string>

namespace pondero {

// How every screen writes a number of things, in the chosen language, so that the shop, the wallet
// and the rewards agree: "4,000", a gain "+4,000" and a multiple "×2".
std::string AmountText(int64_t amount);
std::string GainText(int64_t amount);
std::string TimesText(int64_t amount);

}  // namespace pondero
