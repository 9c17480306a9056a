#pragma once

#include <algorithm>
#include <cmath>

namespace pondero {

// Next brings in the offer on the right.
enum class IapOfferCarouselSwipeDirection { None, Next, Previous };

struct IapOfferCarouselIndexResolver {
  static constexpr int GetNextIndex(int current, int count) {
    return count < 1 ? 0 : (std::max(current, 0) + 1) % count;
  }
  static constexpr int GetPreviousIndex(int current, int count) {
    return count < 1 ? 0 : (std::max(current, 0) + count - 1) % count;
  }
  // A drag counts if it is long enough or quick enough.
  static IapOfferCarouselSwipeDirection ResolveSwipeDirection(float distance, float velocity,
                                                              float distanceThreshold,
                                                              float velocityThreshold) {
    using enum IapOfferCarouselSwipeDirection;
    if (std::abs(distance) < distanceThreshold && std::abs(velocity) < velocityThreshold) {
      return None;
    }
    return distance < 0 || velocity < 0 ? Next : Previous;
  }
};

}  // namespace pondero
