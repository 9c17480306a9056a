/*
 * Gives AdMob adapters one shared way to report, with the adapter's names held as data and the
 * format and ad unit passed in on each call. Write puts the adapter's prefix on a line, and Info
 * is its short form for the info level.
 */
#pragma once

#include <string>

#include "engine/base/log.h"
#include "game/sdk/ads/ad_types.h"
#include "platform/ads/ad_network.h"

namespace pondero {

// One paid impression of the ad network.
struct AdMobPaidEvent {
  TarvoAdType adType;
  std::string adUnitId;
  platform::AdValue value;
  platform::AdResponseInfo responseInfo;
};

// Writes the log lines, QA records and revenue reports of one adapter, under that adapter's names.
struct AdMobReporter {
  // The three names are views and own no text, so the strings behind them must outlive the
  // reporter and its copies, such as the one AdMobPresenter keeps.
  std::string_view logName;
  std::string_view qaMediation;
  std::string_view analyticsMediation;

  template <class... Args>
  void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args) const {
    // The caller's text is formatted first and goes in as an argument, so braces in the result are
    // not read as placeholders. With logName "X", the format "{} ready" and "Ad" give
    // "AdManager::X: Ad ready".
    Log::Write(level, fmt::format("AdManager::{}: {}", logName,
                                  fmt::format(format, std::forward<Args>(args)...)));
  }
  template <class... Args>
  void Info(fmt::format_string<Args...> format, Args&&... args) const {
    Write(LogLevel::Info, format, std::forward<Args>(args)...);
  }

  void Loaded(AdFormat format, const std::string& adUnitId,
              const platform::AdResponseInfo& response) const;
  void LoadFailed(AdFormat format, const std::string& adUnitId,
                  const std::optional<platform::AdError>& error) const;
  void Shown(AdFormat format, const std::string& adUnitId,
             const platform::AdResponseInfo& response) const;
  void ShowFailed(AdFormat format, const std::string& adUnitId,
                  const platform::AdError& error) const;
  void Paid(AdFormat format, const AdMobPaidEvent& paid) const;
};

bool IsAdMobBlocked(std::string_view adType, int adIndex = 0);
std::string Describe(const platform::AdResponseInfo& response);
std::string Describe(const platform::AdError& error);

}  // namespace pondero
