#pragma once

// One function for each file of this folder. app/wiring.cpp calls them in order. Nothing needs
// unwiring: seams, boot steps and services are globals, which end when the application does.
namespace pondero {

// Before the first scene.
void WireLinks();
void WireAppServices();
void WireTime();
void WireBackend();
void WireEconomy();
void WireLevels();
void WireLevelDownload();
void WireFlow();
void WireLevelScreens();
void WireMouseControls();
void WireScreens();
void WirePrivacy();
void WireSdkStandIns();
void WireQa();
void WireSdks();
void WireAds();
void WireRewardFlights();
void WireTutorials();

// After the first scene.
void FinishEconomyMigration();

}  // namespace pondero
