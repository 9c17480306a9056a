#pragma once

#include "game/level/progress/level_supplier.h"
#include "game/level/progress/main_level_order.h"

namespace pondero {

class StringTable;

// The numbered series. A level's number is its place; its id names the content played there.
class MainLevelSupplier final : public LevelSupplier {
 public:
  explicit MainLevelSupplier(LevelSceneSet scenes = LevelSceneSet::InFolder("levels"));

  std::string GetLevelID(int levelNo) override;
  std::string GetDefaultLevelID(int levelNo) const;
  // Zero for anything but a main level's id.
  static int ToLevelIDNo(std::string_view levelID);
  int TotalLevelCount() override;
  bool IsLevelCompletedBefore(int levelNo) override;

  // Whether the start and end of this level get analytics events of their own.
  static bool ShouldSendLevelEvent(int levelNo) { return levelNo <= 10 || levelNo % 10 == 0; }

 private:
  // What a count of the levels depends on.
  struct CountBasis {
    const StringTable* table = nullptr;
    int sceneCount = 0;
    std::string remoteOrder;
    bool operator==(const CountBasis&) const = default;
  };

  const LevelOrder& ParseLevelOrderManipulation();
  int CountPlayableLevels(const StringTable& table);

  void SendStartEvent(int levelNo, int stageNo) override;
  void SendCompleteEvent(int levelNo, int stageNo) override;
  void SendMistakeEvent(int levelNo, int stageNo) override;
  void SendContinueEvent(int levelNo, int stageNo) override;
  void SendFailEvent(int levelNo, int stageNo) override;
  void SendSkipEvent(int levelNo, int stageNo) override;
  void SendLikeStatusEvent(int levelNo, LikeStatus status) override;
  void SendHintEvent(int levelNo, int stageNo) override;

  std::map<int, std::string> _levelOrderDict;
  LevelOrder _cachedManipulation;
  std::string _lastRcValue;
  int _totalLevelCount = 0;
  CountBasis _totalLevelCountBasis;
};

}  // namespace pondero
