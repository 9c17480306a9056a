#pragma once

#include <algorithm>

namespace pondero {

// The waits between failed loads in a row: 2, 4, 8... seconds, up to 2 to the power of the cap.
class RetryBackoff {
 public:
  explicit RetryBackoff(int capExponent) : _cap(capExponent) {}

  // Counts a failure.
  float NextWait() {
    _exponent = std::min(_exponent + 1, _cap);
    return static_cast<float>(1 << _exponent);
  }
  void Reset() { _exponent = 0; }

 private:
  int _cap;
  int _exponent = 0;
};

}  // namespace pondero
