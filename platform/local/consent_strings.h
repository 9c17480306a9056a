#pragma once

#include <string>
#include <string_view>

// Writes a player's answers in the forms of the TCF v2 and GPP standards.
namespace platform {

// Character n of the purposes, from 1, is '1' where purpose n is consented. A vendor id of zero
// consents to no vendor.
std::string EncodeTcString(std::string_view purposes, int vendorId);

inline constexpr int kGppUsNationalSection = 7;
// With that one section.
std::string EncodeGppString(bool optedOut);

}  // namespace platform
