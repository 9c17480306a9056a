#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ShareResult { Unknown, Shared, NotShared };

struct ShareRequest {
  std::string title;
  std::string subject;
  std::string text;
  std::string url;
  std::string targetPackage;  // Empty lets the player choose an app.
  std::function<void(ShareResult)> onResult;
};

// The system's share sheet.
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  virtual bool IsAppInstalled(std::string_view /*package*/) { return false; }
  // Returns at once; the result comes on a later frame.
  virtual void Share(ShareRequest /*request*/) {}
};

}  // namespace platform
