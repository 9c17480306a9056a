#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What is wrong with the data of an SVG path, if anything. A renderer would silently leave out
// everything after the mistake.
std::optional<std::string> FindPathFault(std::string_view data);

}  // namespace engine
