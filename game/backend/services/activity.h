/*
 * Declares the calls that record an activity, each posting a name and a text as query values and
 * answering with text. Create and Save each exist under two versions of the path, and
 * ActivityNames holds values for the name.
 */
#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::activity_api {

// The names under which activities are recorded.
struct ActivityNames {
  // The text need not match the constant's name: Launch stands for "DIRECT_LAUNCH".
  static constexpr const char* Launch = "DIRECT_LAUNCH";
  static constexpr const char* LoginAndLaunch = "LOGIN_AND_LAUNCH";
  static constexpr const char* UserCreateError = "USER_CREATE_ERROR";
  static constexpr const char* SuccessfulUserCreation = "SUCCESSFUL_USER_CREATION";
  static constexpr const char* SuccessfulKeycloakAuthentication =
      "SUCCESSFUL_KEYCLOAK_AUTHENTICATION";
  static constexpr const char* MaxRetriesError = "MAX_RETRIES_ERROR";
  static constexpr const char* AnonymousLoginError = "ANONYMOUS_LOGIN_ERROR";
};

class ActivityRestControllerApi : public Api {
  API_CLASS(ActivityRestControllerApi, Service::Activity, kPlayer);
  OPERATION(Text, Create, Post("/v1.0.8/activities"), Query(Text, name), Query(Text, data));
  // Takes the same values as Create; only the path differs.
  OPERATION(Text, Create1, Post("/v2/activities"), Query(Text, name), Query(Text, data));
  // Unlike Create and Create1, the two Save calls also take the device's id.
  OPERATION(Text, Save, Post("/v1.0.8/activities/save"), Query(Text, deviceId), Query(Text, name),
            Query(Text, data));
  OPERATION(Text, Save1, Post("/v2/activities/save"), Query(Text, deviceId), Query(Text, name),
            Query(Text, data));
};

}  // namespace pondero::backend::activity_api
