/*
 * Serves video files from a local folder and downloads those not there yet. A request is checked
 * for name, extension and address, answered from the folder if a non-empty file exists, and
 * otherwise joined to a running download of that name or made to start one. The download polls its
 * transfer once a frame, writes the body to a ".tmp" file and renames it into place. Listing,
 * size, count and bulk deletion go through one directory scan, while a shared flag tells downloads
 * that the cache has closed. Nothing here locks, so calls belong on one thread.
 */
#include "game/cinematics/video_cache.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/net/http.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;

std::string TrimSlashes(std::string text, bool fromEnd) {
  if (fromEnd) {
    while (text.ends_with('/')) text.pop_back();
  } else {
    // A text of slashes alone has no other character to find, so its whole length is erased.
    text.erase(0, text.find_first_not_of('/') == std::string::npos ? text.size()
                                                                   : text.find_first_not_of('/'));
  }
  return text;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

VideoCache::VideoCache(const VideoCacheConfig* config) {
  if (!config) throw ArgumentError("VideoCacheConfig cannot be null. (config)");
  if (Trim(config->cacheFolderName).empty())
    throw ArgumentError("CacheFolderName cannot be null or empty. (config)");
  if (!IsValidName(config->cacheFolderName))
    throw ArgumentError(
        "CacheFolderName contains invalid characters, path separators, or traversal characters: " +
        config->cacheFolderName + " (config)");
  _cdnBaseUrl = config->cdnBaseUrl;
  _minRequiredDiskSpace = config->minRequiredDiskSpaceMb;
  _downloadTimeout = config->downloadTimeout;
  _maxVideoBytes = config->maxVideoBytes;
  for (const std::string& entry : config->allowedExtensions) {
    // Entries are brought to the form the check compares with: " MP4" becomes ".mp4", and blank
    // ones are dropped. A list with nothing left refuses every name.
    std::string extension = ToLower(Trim(entry));
    if (extension.empty()) continue;
    if (!extension.starts_with('.')) extension.insert(0, ".");
    _allowedVideoExtensions.push_back(extension);
  }
  _logPrefix = "[VideoCache(" + config->cacheFolderName + ")] ";
  _videoFolderPath = DataPath(fs::path(config->cacheFolderName) / "Videos");
  // A file, a pipe or a link in place of either folder is set aside, never written through.
  for (const fs::path& folder : {_videoFolderPath.parent_path(), _videoFolderPath}) {
    if (MakeOwnFolder(folder))
      Log::Warning("{}{} was no folder of its own; begun again", _logPrefix, folder.string());
  }
  // This cache has no download running yet, so a temporary file found now is left over from
  // earlier.
  CleanupTempFiles();
}

// No separator, no "." or "..", nothing that a file name cannot hold here, and nothing that the
// shell or a URL would read otherwise.
bool VideoCache::IsValidName(const std::string& name) {
  if (Trim(name).empty() || name == "." || name == "..") return false;
  // A name with a folder part differs from its own last component: "a/b.mp4" gives "b.mp4".
  if (fs::path(name).filename().string() != name) return false;
  // Bytes of 0x80 and above, as in UTF-8 letters, may be negative as a plain char; the unsigned
  // cast keeps them from counting as control characters.
  return std::ranges::none_of(name, [](char c) {
    return c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20 || c == ':' ||
           c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
  });
}

bool VideoCache::HasValidVideoExtension(const std::string& fileName, bool quiet) const {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) {
    if (!quiet) Log::Error("{}File has no extension: {}", _logPrefix, fileName);
    return false;
  }
  // Only the last suffix counts, in either case: "Intro.MP4" is judged by ".mp4", "intro.mp4.exe"
  // by ".exe".
  const std::string extension = ToLower(fileName.substr(dot));
  return std::ranges::find(_allowedVideoExtensions, extension) != _allowedVideoExtensions.end();
}

bool VideoCache::IsSafeVideoName(const std::string& fileName) const {
  return IsValidName(fileName) && HasValidVideoExtension(fileName, true);
}

bool VideoCache::IsValidVideoFile(const fs::path& path) {
  std::error_code error;
  // On failure file_size gives the largest value, not 0, so the error must be looked at after it.
  // An empty file counts as missing.
  return fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

fs::path VideoCache::GetLocalPath(const std::string& fileName) const {
  return _videoFolderPath / fileName;
}

fs::path VideoCache::GetTempPath(const std::string& fileName) const {
  // The suffix is added to the whole name, so "a.mp4" and "a.webm" have different temporary files.
  return _videoFolderPath / (fileName + std::string(TEMP_FILE_EXTENSION));
}

// The name is escaped, so that "?", "#" or "%2F" in it cannot change what is asked for.
std::string VideoCache::GetFullCdnUrl(const std::string& cdnUrl,
                                      const std::string& fileName) const {
  // An address given by the caller is used as it stands, with neither the base nor the file name
  // added.
  if (!Trim(cdnUrl).empty()) return cdnUrl;
  if (Trim(_cdnBaseUrl).empty()) return {};
  // Slashes are trimmed on both sides of the joint: "base//" and "/a.mp4" give "base/a.mp4".
  return TrimSlashes(_cdnBaseUrl, true) + "/" + PercentEncode(TrimSlashes(fileName, false));
}

// The strings are taken by value because the coroutine may go on after the caller's arguments are
// gone. A refused request is logged and ends in none.
Task<std::optional<fs::path>> VideoCache::GetVideoAsync(std::string videoFileName,
                                                        std::string cdnUrl, Progress progress,
                                                        CancellationToken token) {
  if (videoFileName.empty()) {
    Log::Error("{}Video file name is null or empty.", _logPrefix);
    co_return std::nullopt;
  }
  if (!HasValidVideoExtension(videoFileName)) {
    Log::Error("{}Invalid file extension!", _logPrefix);
    co_return std::nullopt;
  }
  if (!IsValidName(videoFileName)) {
    Log::Error("{}Invalid video filename: {}.", _logPrefix, videoFileName);
    co_return std::nullopt;
  }
  const std::string url = GetFullCdnUrl(cdnUrl, videoFileName);
  if (url.empty()) {
    Log::Error(
        "{}CDN URL is required. Either provide cdnUrl parameter or configure CdnBaseUrl in "
        "VideoCacheConfig.",
        _logPrefix);
    co_return std::nullopt;
  }
  const fs::path local = GetLocalPath(videoFileName);
  // A cached file is returned before the token is looked at, so even a cancelled request gets it.
  if (IsValidVideoFile(local)) {
    Log::Info("{}Using cached video: {}", _logPrefix, local.string());
    co_return local;
  }
  if (token.IsCancelled()) {
    Log::Info("{}Download cancelled before starting: {}", _logPrefix, videoFileName);
    co_return std::nullopt;
  }
  if (!HasSufficientDiskSpace()) {
    Log::Error("{}Cannot download video, insufficient disk space.", _logPrefix);
    co_return std::nullopt;
  }
  Download download;
  // Whoever joins a running download shares its outcome; the address, progress and token of the
  // later call are not used, and the first caller's token governs the download.
  if (const auto running = _activeDownloads.find(videoFileName);
      running != _activeDownloads.end()) {
    if (!running->second.IsDone())
      Log::Info("{}Download already in progress for {}, waiting...", _logPrefix, videoFileName);
    download = running->second;
  } else {
    Log::Info("{}Starting new download for {}", _logPrefix, videoFileName);
    download = DownloadVideoInternal(url, videoFileName, std::move(progress), token);
    // The download runs at once up to its first wait and may already have ended there. Only an
    // unfinished one is entered, and its entry goes when it ends, so that a request after a
    // failure starts afresh.
    if (!download.IsDone()) {
      _activeDownloads.emplace(videoFileName, download);
      download.OnDone(*this, [this, videoFileName] { _activeDownloads.erase(videoFileName); });
    }
  }
  co_return co_await download;
}

Task<std::optional<fs::path>> VideoCache::DownloadVideoInternal(std::string url,
                                                                std::string fileName,
                                                                Progress progress,
                                                                CancellationToken token) {
  // Dispose may run during a wait below; the shared flag tells of it afterwards.
  const std::shared_ptr<bool> disposed = _disposed;
  if (*disposed) {
    Log::Error("{}VideoCache disposed, aborting download: {}", _logPrefix, fileName);
    co_return std::nullopt;
  }
  Log::Info("{}Downloading from CDN: {}", _logPrefix, url);
  const fs::path local = GetLocalPath(fileName), temp = GetTempPath(fileName);
  try {
    if (FileExists(temp)) {
      Log::Info("{}Deleting existing temp file from previous failed download: {}", _logPrefix,
                temp.string());
      fs::remove(temp);
    }
    auto transfer = std::make_shared<HttpProgress>();
    // A negative timeout is sent as 0. The transfer object is shared with the request, which is
    // how the loop below sees the byte counts move.
    HttpRequest request{.url = url,
                        .timeoutSeconds = static_cast<double>(std::max(_downloadTimeout, 0)),
                        .maxBodyBytes = _maxVideoBytes,
                        .progress = transfer};
    const Task<HttpResponse> sent = Http::SendAsync(std::move(request), token);
    // Polling once a frame, instead of awaiting the reply, leaves room to report progress and to
    // notice a cancel.
    while (!sent.IsDone()) {
      token.ThrowIfCancelled();
      // The total may still be 0, which must not be divided by. 250 of 1000 bytes reports 0.25.
      if (progress && transfer->totalBytes > 0)
        progress(static_cast<float>(transfer->receivedBytes) /
                 static_cast<float>(transfer->totalBytes));
      co_await NextFrame();
    }
    if (progress) progress(1.0f);
    // A bad status and a failed transfer meet in this one text, such as "HTTP 404"; a cancel is
    // passed on to the outer handler, which logs it as information.
    std::string failure;
    HttpResponse response;
    try {
      response = sent.Result();
      if (!response.IsSuccess()) failure = fmt::format("HTTP {}", response.status);
    } catch (const CancelledError&) {
      throw;
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) {
      Log::Error("{}Failed to download video: {}\nError: {}", _logPrefix, url, failure);
      co_return std::nullopt;
    }
    // Dispose has already swept the temporary files, so no new one is written after it.
    if (*disposed) {
      Log::Error("{}VideoCache disposed during download, skipping finalization for: {}", _logPrefix,
                 fileName);
      co_return std::nullopt;
    }
    WriteFileAtomically(temp, response.body);
    // An empty body under a successful status ends here and does not reach the final name.
    if (!IsValidVideoFile(temp)) {
      Log::Error("{}Downloaded file is invalid or empty: {}", _logPrefix, temp.string());
      RemoveQuietly(temp);
      co_return std::nullopt;
    }
    // GetVideoAsync returns a usable file without coming here, so what stands here now was either
    // unusable then or came during the transfer.
    if (FileExists(local)) {
      Log::Info("{}Deleting existing local file: {}", _logPrefix, local.string());
      fs::remove(local);
    }
    // Both paths are in one folder, so the finished file only changes its name and no half-written
    // video appears under the final one.
    fs::rename(temp, local);
    Log::Info("{}Download complete: {}", _logPrefix, local.string());
    co_return local;
  } catch (const CancelledError&) {
    Log::Info("{}Download cancelled: {}", _logPrefix, url);
  } catch (const std::exception& error) {
    Log::Error("{}Failed to download video: {}\n{}", _logPrefix, url, error.what());
  }
  // Reached only after an exception, when the temporary file may or may not have been written.
  RemoveQuietly(temp);
  co_return std::nullopt;
}

// For an acceptable name localPath is filled even when the result is false, showing where the file
// would be; for a refused one it is emptied.
bool VideoCache::IsVideoCached(const std::string& videoFileName, fs::path* localPath) {
  if (localPath) *localPath = videoFileName.empty() ? fs::path() : GetLocalPath(videoFileName);
  if (!IsSafeVideoName(videoFileName)) {
    if (localPath) *localPath = fs::path();
    return false;
  }
  return IsValidVideoFile(GetLocalPath(videoFileName));
}

// True only if the finished video was there: removing a leftover temporary file alone gives false.
bool VideoCache::DeleteVideo(const std::string& videoFileName) {
  if (videoFileName.empty()) {
    Log::Error("{}Cannot delete video: file name is null or empty.", _logPrefix);
    return false;
  }
  if (!IsSafeVideoName(videoFileName)) {
    Log::Error("{}Cannot delete video: {} is not a video file name.", _logPrefix, videoFileName);
    return false;
  }
  // A running download would put the video back after its deletion.
  if (_activeDownloads.contains(videoFileName)) {
    Log::Error("{}Cannot delete video: {} is currently being downloaded.", _logPrefix,
               videoFileName);
    return false;
  }
  const fs::path local = GetLocalPath(videoFileName), temp = GetTempPath(videoFileName);
  try {
    const bool existed = fs::is_regular_file(local);
    if (existed) {
      fs::remove(local);
      Log::Info("{}Deleted video: {}", _logPrefix, local.string());
    }
    if (fs::exists(temp)) {
      fs::remove(temp);
      Log::Info("{}Deleted temp file: {}", _logPrefix, temp.string());
    }
    return existed;
  } catch (const std::exception& error) {
    Log::Error("{}Failed to delete video: {}\nError: {}", _logPrefix, local.string(), error.what());
    return false;
  }
}

// Returns a finished list, so callers may delete files while going through it, sorted because
// directory order is unspecified.
std::vector<fs::path> VideoCache::VideoFiles() const {
  std::vector<fs::path> files;
  if (!fs::is_directory(_videoFolderPath)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(_videoFolderPath)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() ||
        ToLower(entry.path().extension().string()) == TEMP_FILE_EXTENSION)
      continue;
    if (HasValidVideoExtension(name)) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

// A null or empty list keeps nothing. Names are compared in lower case, so "Intro.mp4" in the list
// keeps "intro.MP4".
int VideoCache::DeleteVideosNotInList(const std::set<std::string>* keep) {
  try {
    std::set<std::string> kept;
    if (keep) {
      for (const std::string& name : *keep) kept.insert(ToLower(name));
    }
    int deleted = 0;
    for (const fs::path& file : VideoFiles()) {
      const std::string name = file.filename().string();
      if (!kept.contains(ToLower(name)) && DeleteVideo(name)) ++deleted;
    }
    Log::Info("{}Cleared {} file(s).", _logPrefix, deleted);
    return deleted;
  } catch (const std::exception& error) {
    Log::Error("{}Failed to delete videos not in list.\nError: {}", _logPrefix, error.what());
    return 0;
  }
}

int64_t VideoCache::GetCacheSize() {
  int64_t total = 0;
  std::error_code ignored;
  for (const fs::path& file : VideoFiles())
    total += static_cast<int64_t>(fs::file_size(file, ignored));
  return total;
}

int VideoCache::GetCacheFileCount() { return static_cast<int>(VideoFiles().size()); }

void VideoCache::CleanupTempFiles() {
  if (!fs::is_directory(_videoFolderPath)) return;
  try {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(_videoFolderPath)) {
      if (entry.path().extension() != TEMP_FILE_EXTENSION) continue;
      // The error code keeps one file that cannot be removed from ending the sweep.
      std::error_code error;
      if (fs::remove(entry.path(), error) && !error) {
        ++count;
        Log::Info("{}Cleaned up temp file: {}", _logPrefix, entry.path().filename().string());
      } else {
        Log::Error("{}Failed to delete temp file: {}\nError: {}", _logPrefix, entry.path().string(),
                   error.message());
      }
    }
    Log::Info("{}Cleaned up {} temporary file(s).", _logPrefix, count);
  } catch (const std::exception& error) {
    Log::Error("{}Failed to cleanup temp files: {}", _logPrefix, error.what());
  }
}

// Takes effect once, from the destructor if not before. Clearing the map cancels nothing: a
// running download finds the flag set after its transfer. Cached files can still be asked for
// afterwards, but new downloads are refused.
void VideoCache::Dispose() {
  if (*_disposed) return;
  _activeDownloads.clear();
  CleanupTempFiles();
  *_disposed = true;
  Log::Info("{}VideoCache disposed.", _logPrefix);
}

}  // namespace pondero
