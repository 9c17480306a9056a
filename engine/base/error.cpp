#include "engine/base/error.h"

#include <fmt/format.h>

#include "engine/base/paths.h"
#include "engine/base/type_name.h"

namespace engine {
namespace {

template <class Describe>
std::string Inspect(const std::exception_ptr& error, Describe describe) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return describe(caught);
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

ContentError::ContentError(std::string_view file, int line, std::string_view message)
    : Error(fmt::format("{}:{}: {}", ShortAssetPath(file), line, message)) {}

std::string ErrorTypeName(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Error*>(&error)) return std::string(ours->TypeName());
  return TypeName(typeid(error));
}

std::string ErrorTypeName(const std::exception_ptr& error) {
  return Inspect(error, [](const std::exception& caught) { return ErrorTypeName(caught); });
}

std::string ErrorMessage(const std::exception_ptr& error) {
  return Inspect(error, [](const std::exception& caught) { return std::string(caught.what()); });
}

}  // namespace engine
