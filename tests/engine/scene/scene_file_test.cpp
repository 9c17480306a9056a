/*
 * Builds small scenes from YAML text and checks the objects that come out: references bound by
 * name, clones, templates with parameters, templates read ahead, and the messages of faults. Two
 * components, Wick and Lamp, are registered under their own names so that the YAML can ask for
 * them. Templates are written as files in the data folder, and the scenes name them relative to
 * it, as in "./candle". Several tests rewrite such a file between loads to learn whether it was
 * read again.
 */
#include <fstream>

#include "engine/base/paths.h"
#include "engine/scene/expansion.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

enum class Mood { Calm, VeryCross };
// YAML spells VeryCross as "very-cross", while the message for an unknown value lists the names as
// written here.
ENUM_NAMES(Mood, Calm, VeryCross)

struct Wick : Component {
  // A bare value in place of a map goes to this field, the first of FIELDS: "Wick: 3" gives length
  // 3.
  int length = 0;
  Mood mood = Mood::Calm;
  FIELDS(Component, length, mood)
};
REGISTER_COMPONENT(Wick);

struct Pairing {
  Ref<Object> left;
  float weight = 1;
  RECORD_FIELDS(left, weight)
};

struct Lamp : Component {
  // YAML and messages leave out the underscore: spareWick. Left unset, it looks for a Wick on the
  // child "spare", and a missing one is a fault; shade, being optional, just stays empty.
  Ref<Wick> _spareWick;
  OptionalRef<Object> shade;
  List<Ref<Object>> moths;
  List<Pairing> pairs;
  FIELDS(Component, _spareWick, shade, moths, pairs)
};
REGISTER_COMPONENT(Lamp);

class SceneFileTest : public EngineTest {};

constexpr std::string_view kLamp = R"(
/lamp:
  Lamp: {pairs: [{left: moths/b, weight: 2}, {left: table}]}
  /spare: {Wick: 3}
  /moths: {/a: , /b: }
/table:
)";

TEST_F(SceneFileTest, UnsetReferencesBindByName) {
  const auto lamp = Build(kLamp)->GetInChildren<Lamp>();
  EXPECT_EQ(lamp->_spareWick->length, 3);
  EXPECT_FALSE(lamp->shade);
  EXPECT_EQ(lamp->moths[1]->Name(), "b");
  // A path through the fields reaches into list items and their records; an index past the end, as
  // below, finds nothing rather than throwing.
  EXPECT_EQ(Fields::Of(*lamp).Find("pairs[0].left"), lamp->moths[1]);
  EXPECT_FALSE(Fields::Of(*lamp).Find("moths[2]"));
}

TEST_F(SceneFileTest, ACloneRefersIntoItselfAndOutToTheRest) {
  const auto lamp = Build(kLamp)->GetInChildren<Lamp>();
  Object::Create("flame", lamp)->MarkAsGenerated();
  const Ref<Lamp> copy = Clone(lamp);
  // With the original gone, the checks below can pass only if the copy stands on its own.
  DestroyNow(lamp);
  EXPECT_TRUE(copy->_spareWick->IsInside(copy));
  EXPECT_TRUE(copy->moths[0]->IsInside(copy));
  EXPECT_EQ(copy->pairs[0].left, copy->moths[1]);
  EXPECT_EQ(copy->pairs[0].weight, 2);
  EXPECT_EQ(copy->pairs[1].left->Path(), "Test/table");
  EXPECT_FALSE(copy->Find("flame"));
}

TEST_F(SceneFileTest, TemplatesTakeParametersAndOverrides) {
  std::ofstream(DataPath("candle.yaml")) << "with: {size: 1}\ntag: wax\n/top: {Wick: $size}";
  // The alias carries both the template and its size, so /big/top gets length 9 through $size. The
  // override then adds the mood and leaves that length alone.
  const auto scene = Build(R"(
.tall: &tall {use: ./candle, with: {size: 9}}
/plain: {use: ./candle}
/big: {use: *tall, at: [1, 2], /top: {Wick: {mood: very-cross}}}
)");
  EXPECT_EQ(scene->Find("plain/top")->Get<Wick>()->length, 1);
  const auto wick = scene->Find("big/top")->Get<Wick>();
  EXPECT_EQ(wick->length, 9);
  EXPECT_EQ(wick->mood, Mood::VeryCross);
  EXPECT_EQ(wick->Position(), Vec3(1, 2));
  EXPECT_EQ(wick->Parent()->Tag(), "wax");
}

TEST_F(SceneFileTest, AFoldersOwnTemplateIsReadAgainOnceForgotten) {
  std::ofstream(DataPath("candle.yaml")) << "/top: {Wick: 1}";
  EXPECT_EQ(Build("/plain: {use: ./candle}")->Find("plain/top")->Get<Wick>()->length, 1);
  std::ofstream(DataPath("candle.yaml")) << "/top: {Wick: 2}";
  EXPECT_EQ(Build("/plain: {use: ./candle}")->Find("plain/top")->Get<Wick>()->length, 1);
  EXPECT_EQ(ForgetFolderTemplates(), 1);
  EXPECT_EQ(Build("/plain: {use: ./candle}")->Find("plain/top")->Get<Wick>()->length, 2);
}

TEST_F(SceneFileTest, ATemplateReadAheadIsTakenByItsNextLoadAndItsFaultsLeftToIt) {
  std::ofstream(DataPath("wax.yaml")) << "/top: {Wick: 1}";
  std::ofstream(DataPath("candle.yaml")) << "use: ./wax\n/base:";
  std::ofstream(DataPath("broken.yaml")) << "/a:\n  /b: {use: ./nothing}";
  const std::filesystem::path files[] = {DataPath("candle"), DataPath("broken.yaml")};
  // The missing template in broken.yaml does not throw here; the Load at the end reports it.
  Await(Template::PrepareAhead(files));
  // The next load builds what was read ahead, though the file has changed since; the one after it
  // reads the file again.
  std::ofstream(DataPath("candle.yaml")) << "/top: {Wick: 2}";
  const auto length = [] {
    return Template::Load(DataPath("candle")).Instantiate()->Find("top")->Get<Wick>()->length;
  };
  EXPECT_EQ(length(), 1);
  EXPECT_EQ(length(), 2);
  EXPECT_THAT([] { Template::Load(DataPath("broken")); },
              testing::ThrowsMessage<ContentError>(
                  testing::HasSubstr("broken.yaml:2: there is no template './nothing'")));
}

TEST_F(SceneFileTest, FaultsNameTheirLineAndLeaveNothingBehind) {
  std::ofstream(DataPath("loop.yaml")) << "use: ./loop";
  const std::pair<std::string, std::string> cases[] = {
      {"/a:\n  Wock:", "test.yaml:2: unknown component 'Wock'"},
      {"/a:\n  Wick:\n    size: 1", "test.yaml:3: unknown field 'size'"},
      {"\nWick: long", "test.yaml:2: expected a whole number, not 'long'"},
      {"Wick: {mood: glum}", "'glum' is none of Calm, VeryCross"},
      {"Lamp:\n  spareWick: ghost", "test.yaml:2: spareWick: no object is named 'ghost'"},
      {"Lamp:\n/spare:", "test.yaml:1: spareWick is not set, and 'spare' has no Wick"},
      {"colour: red", "unknown key 'colour'"},
      {"at: [1, 2, 3, 4]", "expected [x, y]"},
      {"/a:\n/a:", "test.yaml:2: '/a' is given twice"},
      {"/a: {at: [1, 2}", "test.yaml:1:"},
      {"/a: &a {/b: *a}", "an alias holds itself"},
      {"use: ./loop", "loop.yaml:1: a template uses itself"},
      {"use: ./nothing", "there is no template"},
      {"- 1", "expected keys with values"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { Build(text); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
  }
  // A build that throws must also take away its root.
  EXPECT_TRUE(SceneRoots().empty());
}

}  // namespace
}  // namespace engine
