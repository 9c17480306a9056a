#include "app/wiring.h"

#include "app/wiring/features.h"

namespace pondero {

void WireBeforeFirstScene() {
  // Before anything stored is read.
  WirePrivacy();

  // The platform: stand-ins and local services.
  WireAppServices();
  WireLinks();
  WireSdkStandIns();
  WireNotificationStandIn();

  // Libraries, remote values, the backend and the SDKs.
  WireTime();
  WireBackend();
  WireQa();
  WireSdks();
  WireAds();

  // The game's features, lowest folder first.
  WireEconomy();
  WireLevels();
  WireLevelDownload();
  WireFlow();
  WireLevelScreens();
  WireMouseControls();
  WireRewardFlights();
  WireTutorials();
  WireAchievements();
  WireCinematics();
  WireCrossPromo();
  WireSocial();
  WireQuest();
  WireRetention();
  WireRetentionLinks();
  WireScreens();
  WireArena();
  WireCashLink();
}

void WireAfterFirstScene() {
  // Objects that outlive scenes, and services that need a scene to start.
  FinishEconomyMigration();
  StartArenaBridge();
  StartSocialServices();
  StartCashLink();
}

}  // namespace pondero
