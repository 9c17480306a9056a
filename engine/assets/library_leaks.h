#pragma once

namespace engine {

// While one lives, the leak checker ignores what this thread allocates. For graphics drivers, which
// keep memory for good and are unloaded before the checker could tell whose it is.
class IgnoreLeaks {
 public:
  IgnoreLeaks();
  ~IgnoreLeaks();
  IgnoreLeaks(const IgnoreLeaks&) = delete;
  IgnoreLeaks& operator=(const IgnoreLeaks&) = delete;
};

}  // namespace engine
