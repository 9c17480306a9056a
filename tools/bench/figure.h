#pragma once

#include <string>

namespace bench {

// A measured figure with three significant digits however small it is, and every whole digit
// however large: 0.0204, 0.279, 4.06, 34.8, 145, 1234.
std::string Figure(double value);

}  // namespace bench
