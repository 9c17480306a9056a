/*
 * Carries a run over into the process that replaces this one: ExecuteAgain writes the Progress as
 * text to a file in memory and passes its descriptor's number on the command line, and
 * ResumeProgress reads it back. The text names no fields, so Write and Read must keep the same
 * ones in the same order.
 */
#include "tools/play/progress.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "engine/base/files.h"

namespace pondero::play {
namespace {

std::string Write(const Progress& progress) {
  std::ostringstream out;
  // Paths are quoted by their own stream operator, so empty ones and those with spaces read back
  // whole.
  out << progress.next << ' ' << progress.launch.dataDir << ' ' << progress.launch.configFile << ' '
      << progress.seed << ' ' << progress.ownsDataDir << ' ' << progress.window << ' '
      << progress.verbose << ' ' << progress.launches << ' ' << progress.utcTicks << ' '
      << progress.launch.backendDir << ' ' << progress.firstDataDir << ' '
      << std::quoted(progress.openedNotification);
  for (const Line& line : progress.script) {
    // The count tells Read where the line ends: two words are written as 2 "tap" "red door".
    out << '\n' << std::quoted(line.file) << ' ' << line.number << ' ' << line.words.size();
    for (const std::string& word : line.words) out << ' ' << std::quoted(word);
  }
  return out.str();
}

Progress Read(const std::string& text) {
  std::istringstream in(text);
  Progress progress;
  in >> progress.next >> progress.launch.dataDir >> progress.launch.configFile >> progress.seed >>
      progress.ownsDataDir >> progress.window >> progress.verbose >> progress.launches >>
      progress.utcTicks >> progress.launch.backendDir >> progress.firstDataDir;
  in >> std::quoted(progress.openedNotification);
  // Checked before the script is read, since the loop below ends by failing the stream.
  if (!in) throw UsageError("there is no run to resume");
  size_t words = 0;
  for (Line line; in >> std::quoted(line.file) >> line.number >> words;) {
    line.words.resize(words);
    for (std::string& word : line.words) in >> std::quoted(word);
    progress.script.push_back(line);
  }
  return progress;
}

[[noreturn]] void Fail() { throw std::system_error(errno, std::generic_category(), "relaunch"); }

}  // namespace

std::filesystem::path MakeTemporaryFolder() {
  std::string path = std::filesystem::temp_directory_path() / "pondero-play-XXXXXX";
  if (!mkdtemp(path.data())) throw IoError("cannot make a temporary folder at " + path);
  return path;
}

void ExecuteAgain(const Progress& progress) {
  // A dying process loses its sockets, files and locks; only the note to the next one may stay.
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  // Made after the sweep above and without close-on-exec, so it outlives execl.
  const int note = memfd_create("progress", 0);
  const std::string text = Write(progress);
  if (note < 0 || write(note, text.data(), text.size()) != std::ssize(text)) Fail();
  // Replacing the process would drop whatever stdio still holds in its buffers.
  std::fflush(nullptr);
  execl("/proc/self/exe", "pondero-play", "--resume", std::to_string(note).c_str(), nullptr);
  Fail();
}

Progress ResumeProgress(int descriptor) {
  // Opening it by this path starts at the beginning, though the writer left the shared offset at
  // the end.
  const std::string text = engine::ReadFile("/proc/self/fd/" + std::to_string(descriptor));
  close(descriptor);
  return Read(text);
}

}  // namespace pondero::play
