/*
 * Fetches the list of games, turns it into clip records and downloads their videos one after
 * another. Init starts ReadGameFile, which goes on to DownloadVideoClips once a list has been
 * parsed. Screens take clips through GetVideClipInformation, and each one taken lowers the count
 * of buffered videos that the download loop waits on. HasFinished turns true when the loop ends or
 * the list is given up.
 */
#include "game/extras/crosspromo/cross_promo_controller.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/net/http.h"

namespace pondero {
namespace {

struct Current {
  CrossPromoController* controller = nullptr;
};

}  // namespace

CrossPromoController* CrossPromoController::Instance() { return Global<Current>().controller; }

CrossPromoController::CrossPromoController(std::string contentBase, std::string remoteGameFilename,
                                           std::string languageCode, size_t maxVideoBytes)
    : _contentBase(std::move(contentBase)),
      _remoteGameFilename(std::move(remoteGameFilename)),
      _languageCode(std::move(languageCode)),
      _cacheConfig{.cdnBaseUrl = _contentBase + "/cross/video",
                   .cacheFolderName = "CrossPromo",
                   .downloadTimeout = 30,
                   .maxVideoBytes = maxVideoBytes} {
  // The first controller keeps the slot; one made while it lives leaves it alone, and the
  // destructor clears the slot only for its holder.
  if (!Global<Current>().controller) Global<Current>().controller = this;
}

CrossPromoController::~CrossPromoController() {
  if (Global<Current>().controller == this) Global<Current>().controller = nullptr;
}

std::string CrossPromoController::ListLocation(bool withLanguage) const {
  const std::optional<std::string_view> code =
      withLanguage ? CrossPromoLanguageCode(_languageCode) : std::nullopt;
  // For a file name of "games" and the language "ja" this ends in games_JP.txt; without a code it
  // ends in games.txt.
  return _contentBase + "/cross/android/" + _remoteGameFilename +
         (code ? "_" + std::string(*code) : "") + ".txt";
}

void CrossPromoController::Init() {
  // The exchange sets the flag and returns its old value, so a second call does nothing.
  if (std::exchange(_isInitialized, true)) return;
  _cache = std::make_shared<VideoCache>(&_cacheConfig);
  ReadGameFile(ListLocation(true));
}

Task<> CrossPromoController::ReadGameFile(std::string location) {
  std::string failure;
  try {
    const HttpResponse response = co_await Http::SendAsync(
        {.url = location, .timeoutSeconds = 15, .maxBodyBytes = kMaxListBytes});
    if (response.IsSuccess()) {
      const std::optional<std::vector<CrossPromoList::Entry>> entries =
          CrossPromoList::Parse(response.body);
      if (!entries) {
        Log::Warning("The cross-promotion list does not begin with its count.");
        // A reply that arrived but cannot be parsed ends the work; retries are for failed
        // requests.
        _finished = true;
        co_return;
      }
      for (const CrossPromoList::Entry& entry : *entries) {
        std::filesystem::path local;
        // Called for the path, not the answer: DownloadVideoClips takes the file name back from
        // this path and asks again whether the video is cached.
        _cache->IsVideoCached(entry.videoFileName, &local);
        _videoClipInformations.push_back({entry.name, entry.packageId,
                                          _cacheConfig.cdnBaseUrl + "/" + entry.videoFileName,
                                          local});
      }
      Log::Info("The cross-promotion list names {} game(s).", _videoClipInformations.size());
      co_await DownloadVideoClips();
      co_return;
    }
    failure = fmt::format("HTTP {}", response.status);
  } catch (const std::exception& error) {
    // The text is kept for later because C++ allows no co_await inside a catch block, and the
    // retry below has to wait.
    failure = error.what();
  }
  Log::Info("{} : {}", location, failure);
  // The count starts at 0 and rises with each retry, so the first request can be followed by ten
  // more.
  if (_recursionCount >= MAX_DOWNLOAD_ATTEMPTS) {
    _finished = true;
    co_return;
  }
  ++_recursionCount;
  co_await DelayRealtime(kRetrySeconds);
  // Retries ask for the list without a language, which covers a language that has no list of its
  // own. The new read is not awaited, so this one ends here.
  ReadGameFile(ListLocation(false));
}

Task<> CrossPromoController::DownloadVideoClips() {
  for (size_t i = 0; i < _videoClipInformations.size(); ++i) {
    VideoClipInformation& game = _videoClipInformations[i];
    const std::string fileName = game.LocalURL.filename().string();
    // Videos already on the device skip the wait and are not added to the buffered count.
    if (_cache->IsVideoCached(fileName)) {
      game.SetAsDownloaded();
      continue;
    }
    // Pauses while three downloaded videos are still unshown; GetVideClipInformation makes room by
    // lowering the count.
    co_await WaitUntil([this] { return _numberOfVideosBuffered < MAX_NUMBER_OF_BUFFERED_VIDEOS; });
    const std::optional<std::filesystem::path> path = co_await _cache->GetVideoAsync(fileName);
    if (!path) {
      Log::Error("CrossPromoController --> DownloadVideoClips() --> {} was not downloaded.",
                 fileName);
      continue;
    }
    _videoClipInformations[i].SetAsDownloaded();
    ++_numberOfVideosBuffered;
    co_await DelayRealtime(kRetrySeconds);
  }
  _finished = true;
}

std::optional<VideoClipInformation> CrossPromoController::GetVideClipInformation() {
  if (_videoClipInformations.empty()) return std::nullopt;
  const VideoClipInformation& game = _videoClipInformations[_currentVideoClipIndex];
  if (!game.IsDownloaded) return std::nullopt;
  // Held at 0 because clips that were cached beforehand lower the count here without having raised
  // it.
  _numberOfVideosBuffered = std::max(0, _numberOfVideosBuffered - 1);
  // Wraps around, so with three games index 2 is followed by 0.
  _currentVideoClipIndex = (_currentVideoClipIndex + 1) % _videoClipInformations.size();
  return game;
}

}  // namespace pondero
