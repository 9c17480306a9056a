#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::profanity_api {

struct ProfanityCheckRequest {
  Text text;
  WIRE_RECORD(ProfanityCheckRequest, text);

  ValidationResults CheckRules() const {
    if (text != "") return {};
    return {{"Invalid value for Text, length must be greater than 1.", "Text"}};
  }
};

struct ProfanityCheckResponse {
  Text text;
  bool isOffensive{};
  int prediction{};
  WIRE_RECORD(ProfanityCheckResponse, text, Named(isOffensive, "is_offensive"), prediction);
};

struct ProfanityProbabilityResponse {
  Text text;
  Decimal probability;
  WIRE_RECORD(ProfanityProbabilityResponse, text, probability);

  ValidationResults CheckRules() const {
    if (probability > 1) {
      return {{"Invalid value for Probability, must be a value less than or equal to 1.0.",
               "Probability"}};
    }
    if (probability < 0) {
      return {{"Invalid value for Probability, must be a value greater than or equal to 0.0.",
               "Probability"}};
    }
    return {};
  }
};

class ProfanityCheckApi : public Api {
  API_CLASS(ProfanityCheckApi, Service::ProfanityCheck, kAnonymous);
  OPERATION(ProfanityCheckResponse, CheckProfanityCheckPost, Post("/check"),
            Body(ProfanityCheckRequest, profanityCheckRequest));
  OPERATION(ProfanityProbabilityResponse, CheckProfanityProbabilityCheckProbabilityPost,
            Post("/check/probability"), Body(ProfanityCheckRequest, profanityCheckRequest));
};

}  // namespace pondero::backend::profanity_api
