#pragma once

#include <optional>
#include <type_traits>

#include "game/backend/wire/wire_value.h"

namespace pondero::backend {

// How an argument or a result of type T is held: what is not a plain value may be absent.
template <class T>
struct Holder {
  using Type = std::conditional_t<std::is_arithmetic_v<T> || std::is_void_v<T> ||
                                      std::is_same_v<T, Guid> || std::is_same_v<T, Json>,
                                  T, std::optional<T>>;
};
template <class T>
struct Holder<std::optional<T>> {
  using Type = std::optional<T>;
};
template <class T>
using Held = typename Holder<T>::Type;

// An operation without a result still has a body, which is read as any JSON.
template <class T>
using ResponseData = std::conditional_t<std::is_void_v<T>, Json, Held<T>>;

}  // namespace pondero::backend

// Opens the body of a class derived from Api, and gives it Api's constructors.
#define API_CLASS(Name, service, security)                                                        \
 public:                                                                                          \
  static constexpr Service kService = service;                                                    \
  template <class... Args>                                                                        \
    requires std::is_constructible_v<Api, Api::Identity, Args...>                                 \
  explicit Name(Args&&... args) : Api({#Name, service, security}, std::forward<Args>(args)...) {} \
  static_assert(true)

// Declares an operation: its result (or void), name, route and parameters.
//
//   OPERATION(Json, GetValue, Get("/v1/wallet/{key}"), Path(Text, key));
//
// gives GetValue(key) and GetValueWithHttpInfo(key), which block, and GetValueAsync(key, token) and
// GetValueWithHttpInfoAsync(key, token). A parameter is Path, Query, OptionalQuery, Body or File of
// a type and a name, then its wire name if that differs. The forms are templates, so that a file
// compiles only those that it calls.
#define OPERATION(Result, Name, route, ...)                                                      \
  template <class R = Result>                                                                    \
  Held<R> Name(API_LIST(API_PARAMETER_, __VA_ARGS__)) const {                                    \
    return static_cast<Held<R>>(Call<R>(API_CALL(Name, route, __VA_ARGS__)).data);               \
  }                                                                                              \
  template <class R = Result>                                                                    \
  ApiResponse<ResponseData<R>> Name##WithHttpInfo(API_LIST(API_PARAMETER_, __VA_ARGS__)) const { \
    return Call<R>(API_CALL(Name, route, __VA_ARGS__));                                          \
  }                                                                                              \
  template <class R = Result>                                                                    \
  Task<Held<R>> Name##Async(API_ASYNC_PARAMETERS(__VA_ARGS__)) const {                           \
    return DataAsync<R>(API_CALL(Name, route, __VA_ARGS__), cancellationToken);                  \
  }                                                                                              \
  template <class R = Result>                                                                    \
  Task<ApiResponse<ResponseData<R>>> Name##WithHttpInfoAsync(API_ASYNC_PARAMETERS(__VA_ARGS__))  \
      const {                                                                                    \
    return CallAsync<R>(API_CALL(Name, route, __VA_ARGS__), cancellationToken);                  \
  }                                                                                              \
  static_assert(true)

// clang-format off
#define API_CALL(Name, route, ...) {#Name, Route::route, {API_LIST(API_ARGUMENT_, __VA_ARGS__)}}
#define API_ASYNC_PARAMETERS(...) \
  API_LIST(API_PARAMETER_, __VA_ARGS__) __VA_OPT__(,) const CancellationToken& cancellationToken = {}

// Pastes a prefix to each of up to five parameters, which turns each into one of the macros below.
#define API_LIST(prefix, ...)      __VA_OPT__(API_LIST_1(prefix, __VA_ARGS__))
#define API_LIST_1(prefix, a, ...) prefix##a __VA_OPT__(, API_LIST_2(prefix, __VA_ARGS__))
#define API_LIST_2(prefix, a, ...) prefix##a __VA_OPT__(, API_LIST_3(prefix, __VA_ARGS__))
#define API_LIST_3(prefix, a, ...) prefix##a __VA_OPT__(, API_LIST_4(prefix, __VA_ARGS__))
#define API_LIST_4(prefix, a, ...) prefix##a __VA_OPT__(, API_LIST_5(prefix, __VA_ARGS__))
#define API_LIST_5(prefix, a)      prefix##a

#define API_PARAMETER_Path(Type, name, ...)          const Held<Type>& name
#define API_PARAMETER_Query(Type, name, ...)         const Held<Type>& name
#define API_PARAMETER_OptionalQuery(Type, name, ...) const Type& name = {}
#define API_PARAMETER_Body(Type, name)               const Held<Type>& name
#define API_PARAMETER_File(Type, name)               const Held<Type>& name

#define API_ARGUMENT_Path(Type, name, ...)          {Argument::Place::Path, name, #name, __VA_ARGS__}
#define API_ARGUMENT_Query(Type, name, ...)         {Argument::Place::Query, name, #name, __VA_ARGS__}
#define API_ARGUMENT_OptionalQuery(Type, name, ...) {Argument::Place::OptionalQuery, name, #name, __VA_ARGS__}
#define API_ARGUMENT_Body(Type, name)               {Argument::Place::Body, name, #name}
#define API_ARGUMENT_File(Type, name)               {Argument::Place::File, name, #name}
// clang-format on
