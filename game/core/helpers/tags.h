#pragma once

#include <string_view>

// The tags that level scenes give to objects and that stage scripts compare.
namespace pondero::Tags {

inline constexpr std::string_view CUSTOM_TAG_1 = "CustomTag1";
inline constexpr std::string_view CUSTOM_TAG_2 = "CustomTag2";
inline constexpr std::string_view CUSTOM_TAG_3 = "CustomTag3";
inline constexpr std::string_view CUSTOM_TAG_4 = "CustomTag4";
inline constexpr std::string_view CUSTOM_TAG_5 = "CustomTag5";
inline constexpr std::string_view CUSTOM_TAG_6 = "CustomTag6";
inline constexpr std::string_view CUSTOM_TAG_7 = "CustomTag7";
inline constexpr std::string_view CUSTOM_TAG_8 = "CustomTag8";
inline constexpr std::string_view CUSTOM_TAG_9 = "CustomTag9";

}  // namespace pondero::Tags
