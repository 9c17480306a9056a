#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct PaletteColor {
  std::string_view name;
  uint32_t rgb;
};

// The colours of the stock art, by the names that scenes and drawings use for them.
inline constexpr PaletteColor kPalette[] = {
    {"white", 0xFFFFFF},      {"black", 0x000000},       {"light-grey", 0xD0CFCE},
    {"grey", 0x9B9B9A},       {"dark-grey", 0x3F3F3F},   {"blue", 0x92D3F5},
    {"dark-blue", 0x61B2E4},  {"navy", 0x1E50A0},        {"red", 0xEA5A47},
    {"dark-red", 0xD22F27},   {"green", 0xB1CC33},       {"dark-green", 0x5C9E31},
    {"yellow", 0xFCEA2B},     {"dark-yellow", 0xF1B31C}, {"pink", 0xFFA7C0},
    {"dark-pink", 0xE67A94},  {"purple", 0xB399C8},      {"dark-purple", 0x8967AA},
    {"orange", 0xF4AA41},     {"dark-orange", 0xE27022}, {"brown", 0xA57939},
    {"dark-brown", 0x6A462F}, {"cream", 0xFADCBC},       {"tan", 0xDEBB90},
};

}  // namespace engine
