#pragma once

#include "platform/crash_reports.h"
#include "platform/local/line_log.h"

namespace platform {

// Keeps the latest breadcrumbs in breadcrumbs.jsonl in the data folder, to be read after a crash.
class LocalCrashReports : public ICrashReports {
 public:
  LocalCrashReports();

  void LogBreadcrumb(const std::string& message) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;

 private:
  LineLog _log;
};

}  // namespace platform
