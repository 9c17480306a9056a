#pragma once

#include <string>

#include "engine/async/task.h"

namespace platform {

// The store's own rating dialog. Each step gives the name of its error, or nothing for success.
// A desktop has no such dialog.
class IInAppReview {
 public:
  virtual ~IInAppReview() = default;
  virtual engine::Task<std::string> RequestReviewAsync() { co_return "StoreNotFound"; }
  // Uses up the request.
  virtual engine::Task<std::string> LaunchReviewAsync() { co_return "StoreNotFound"; }
};

}  // namespace platform
