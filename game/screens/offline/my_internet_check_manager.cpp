/*
 * Supplies the gate with the game's config, reached main level, ads exemption and popup, and runs
 * Init again after a finished level or a removal of ads.
 */
#include "game/screens/offline/my_internet_check_manager.h"

#include "engine/base/global.h"
#include "game/economy/store/my_iap_manager.h"
#include "game/level/level_manager.h"
#include "game/screens/offline/presenters.h"

namespace pondero {

void MyInternetCheckManager::Init() {
  auto& manager = Global<MyInternetCheckManager>();
  // Refreshed before the gate evaluates, since its binding reads this cached number.
  manager.RefreshReachedMainLevelNo();
  // Later calls end here, so the gate is bound and the events are subscribed to only once.
  if (Global<InternetGate>().IsInitialized()) return Global<InternetGate>().Reevaluate();
  manager.Bind();
}

void MyInternetCheckManager::Bind() {
  Global<InternetGate>().Init({.Config = [] { return InternetCheckConfigParser::Config(); },
                               .ReachedLevelNo = [this] { return _reachedMainLevelNo; },
                               .IsExempt = [] { return MyIAPManager::IsAdsRemoved(); },
                               .Presenter = std::make_shared<NoInternetPopupPresenter>()});
  const auto reevaluate = [] { Guarded(&Init); };
  On(LevelManager::OnLevelFinished, reevaluate);
  On(MyIAPManager::OnAdsRemoved, reevaluate);
}

void MyInternetCheckManager::RefreshReachedMainLevelNo() {
  _reachedMainLevelNo = LevelManager::ReachedLevelNo(LevelType::Main);
}

}  // namespace pondero
