#pragma once

#include <string>

namespace platform {

// The crash-report service: notes that would go out with a report. Unwired, it drops them.
class ICrashReports {
 public:
  virtual ~ICrashReports() = default;

  virtual void LogBreadcrumb(const std::string& message) {}
  virtual void SetCustomKey(const std::string& key, const std::string& value) {}
  virtual void SetUncaughtErrorsFatal(bool fatal) {}
};

}  // namespace platform
