#pragma once

#include <string_view>

namespace pondero {

class RewardAppOfferService {
 public:
  // Opens the page on which the player claims an offer. There is one page for all offers.
  void OpenOfferUrl(std::string_view offerSpecId) const;
};

}  // namespace pondero
