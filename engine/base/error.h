#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Base of every error we throw. The type name is stable, so it can go into logs and analytics.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual std::string_view TypeName() const { return "Error"; }
};

// A class name cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_ERROR(Name, Base)                                \
  class Name : public Base {                                     \
   public:                                                       \
    using Base::Base;                                            \
    std::string_view TypeName() const override { return #Name; } \
  }
// NOLINTEND(bugprone-macro-parentheses)

DECLARE_ERROR(ArgumentError, Error);
DECLARE_ERROR(OutOfRangeError, ArgumentError);
DECLARE_ERROR(InvalidOperationError, Error);
DECLARE_ERROR(NotSupportedError, Error);
DECLARE_ERROR(FormatError, Error);
DECLARE_ERROR(IoError, Error);
DECLARE_ERROR(TimeoutError, Error);
// A reference was used while empty, or after its target had been destroyed.
DECLARE_ERROR(MissingReferenceError, Error);

class CancelledError : public Error {
 public:
  using Error::Error;
  CancelledError() : Error("The operation was canceled.") {}
  std::string_view TypeName() const override { return "CancelledError"; }
};

// A fault in a scene, picture, sound or text file. Reads "file:line: what is wrong".
class ContentError : public Error {
 public:
  ContentError(std::string_view file, int line, std::string_view message);
  std::string_view TypeName() const override { return "ContentError"; }
};

std::string ErrorTypeName(const std::exception& error);
std::string ErrorTypeName(const std::exception_ptr& error);
std::string ErrorMessage(const std::exception_ptr& error);

}  // namespace engine
