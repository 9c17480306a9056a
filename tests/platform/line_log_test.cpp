#include "platform/local/line_log.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::Json;

class LineLogTest : public testing::Test {
 protected:
  LineLogTest() {
    std::string folder = fs::temp_directory_path() / "pondero-line-log-XXXXXX";
    _root = mkdtemp(folder.data());
    _file = _root / "logs" / "log.jsonl";
  }
  ~LineLogTest() override { fs::remove_all(_root); }

  // The numbers of the records in the older file and then the newer.
  std::vector<int> Kept() const {
    std::vector<int> numbers;
    for (const fs::path& file : {fs::path(_file.string() + ".1"), _file}) {
      for (const std::string& line : engine::Split(engine::TryReadFile(file).value_or(""), '\n')) {
        if (!line.empty()) numbers.push_back(Json::Parse(line)["n"].AsInt());
      }
    }
    return numbers;
  }

  fs::path _root;
  fs::path _file;
};

TEST_F(LineLogTest, TurnsOverAtItsSizeAndOutlivesWhatDeletesItsFiles) {
  LineLog log(_file, 40);  // Each record is {"n":N} and a line's end, 8 or 9 bytes.
  for (int n = 1; n <= 12; ++n) {
    log.Append(Json::Object({{"n", n}}));
    ASSERT_LE(fs::file_size(_file), 40u) << n;
  }
  EXPECT_THAT(Kept(), testing::ElementsAre(6, 7, 8, 9, 10, 11, 12));

  fs::remove_all(_root / "logs");
  log.Append(Json::Object({{"n", 13}}));
  EXPECT_THAT(Kept(), testing::ElementsAre(13));
  for (int n = 14; n <= 20; ++n) log.Append(Json::Object({{"n", n}}));
  EXPECT_LE(fs::file_size(_file), 40u);

  log.Erase();
  log.Append(Json::Object({{"n", 21}}));
  EXPECT_THAT(Kept(), testing::ElementsAre(21));
}

}  // namespace
}  // namespace platform
