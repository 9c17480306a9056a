#pragma once

#include <string>

#include "engine/base/list.h"
#include "game/core/ui/ui_host.h"

// One function for each file of this folder. app/wiring.cpp calls them in order. Nothing needs
// unwiring: seams, boot steps and services are globals, which end when the application does.
namespace pondero {

// The screens of a feature, for the table of app/wiring/screens.cpp.
List<ScreenEntry> SocialScreens();
List<ScreenEntry> AchievementScreens();

// Before the first scene.
// A feature's entry in the home screen's left column, added in the order of these calls.
void AddHomeEntry(std::string name, std::string templatePath);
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
void WireNotificationStandIn();
void WireQa();
void WireSdks();
void WireAds();
void WireRewardFlights();
void WireTutorials();
void WireAchievements();
void WireCinematics();
void WireCrossPromo();
void WireSocial();
void WireQuest();
void WireQuestProfile();
void FollowQuestProfileChanges();
List<ScreenEntry> QuestScreens();
List<ScreenEntry> ArenaScreens();
void WireArena();
void WireCashLink();
List<ScreenEntry> CashLinkScreens();
void WireRetention();
void WireRetentionLinks();

// After the first scene.
void FinishEconomyMigration();
void StartArenaBridge();
void StartSocialServices();
void StartCashLink();

}  // namespace pondero
