/*
 * Plays sounds and playlists against a fake device and checks what would be heard. Ears replaces
 * the real output and records voices and volumes by recipe; the tests call Audio, let time pass
 * and compare. The last test wires no fake and opens the real device through SDL.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/scope_exit.h"
#include "engine/base/seam.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Drum : public Component {
 public:
  // The names matter: a field ending in SFX binds to the sound its name spells, without the
  // underscore or the suffix. A plain name such as "spare" stays empty unless the scene sets it.
  Sound _bonkSFX, hitSFX, spare;
  FIELDS(Component, _bonkSFX, hitSFX, spare)
};
REGISTER_COMPONENT(Drum);

// What a listener would hear, by recipe.
struct Ears : IAudioDevice {
  void Start(int voice, const std::filesystem::path& wav, float volume, bool) override {
    // Must come before SetVolume(), which finds the recipe through the voice.
    recipes[voice] = wav.stem();
    SetVolume(voice, volume);
  }
  // Kept by recipe, so two voices of one recipe share an entry, and the later volume replaces the
  // earlier.
  void SetVolume(int voice, float volume) override { volumes[recipes[voice]] = volume; }
  // Forgets the volume but not the voice: "volumes" shows what sounds now, "recipes" also what has
  // stopped.
  void Stop(int voice) override { volumes.erase(recipes[voice]); }

  std::map<int, std::string> recipes;
  std::map<std::string, float> volumes;
};

class AudioTest : public EngineTest {
 protected:
  // Wired as the fixture is built, so the device is there before a test plays anything.
  Ears& ears = Wire<IAudioDevice, Ears>();
};

TEST_F(AudioTest, FieldsBindToTheSoundOfTheirName) {
  const auto drum = Build("Drum: {hitSFX: pop}")->Get<Drum>();
  EXPECT_EQ(drum->_bonkSFX.Name(), "bonk");
  EXPECT_EQ(drum->hitSFX.Name(), "pop");
  EXPECT_FALSE(drum->spare);
  // hitSFX is not set, and no sound is called "hit", so the build fails at the component's line.
  EXPECT_THAT([&] { Build("\nDrum:"); },
              ThrowsMessage<ContentError>(HasSubstr(":2: there is no sound 'hit'")));
  EXPECT_THAT([&] { Build("Drum:\n  hitSFX: pop\n  spare: nope"); },
              ThrowsMessage<ContentError>(HasSubstr(":3: there is no sound 'nope'")));
}

TEST_F(AudioTest, ASoundLastsAsLongAsItsClipAndALoopUntilStopped) {
  const SoundHandle explosion = Audio::Play("bombExplosion"), snoring = Audio::Play("snoring");
  // The clip ends between 1.1 and 1.3 seconds.
  Advance(1.1);
  EXPECT_TRUE(explosion.IsPlaying());
  Advance(0.2);
  EXPECT_FALSE(explosion.IsPlaying());
  Advance(10);
  EXPECT_TRUE(snoring.IsPlaying());
  snoring.Stop();
  EXPECT_FALSE(snoring.IsPlaying());
  // The sound "snoring" is made by the recipe "snore", the name under which the device knows it.
  EXPECT_FALSE(ears.volumes.contains("snore"));
}

TEST_F(AudioTest, AFadedBusStopsAloneAndGetsItsVolumeBack) {
  const SoundHandle stage = Audio::PlayLooping("bonk"), menu = Audio::PlayLooping("success");
  Audio::FadeOutBus("GameplaySFX", 1);
  Advance(0.5);
  // Halfway through a fade of one second the volume is half. The other sound is on another bus and
  // plays on.
  EXPECT_NEAR(ears.volumes["bonk"], 0.5, 0.03);
  Advance(0.6);
  EXPECT_FALSE(stage.IsPlaying());
  EXPECT_TRUE(menu.IsPlaying());
  Audio::Play("pop");
  EXPECT_EQ(ears.volumes["pop"], 1);
}

TEST_F(AudioTest, MutingEveryBusSilencesSoundsButNotMusic) {
  Audio::ChangePlaylist("Menu");
  const SoundHandle playing = Audio::Play("bonk");
  for (const std::string& bus : Audio::BusNames()) Audio::SetBusMuted(bus, true);
  Audio::Play("success");
  // Muting sets the volume to 0 without stopping the voice.
  EXPECT_TRUE(playing.IsPlaying());
  EXPECT_EQ(ears.volumes["bonk"] + ears.volumes["success"], 0);
  EXPECT_GT(ears.volumes["stroll"], 0);
}

TEST_F(AudioTest, APlaylistWaitsToBeStartedThenMovesThroughItsClips) {
  // With false the playlist is chosen but nothing starts until RestartPlaylists().
  Audio::ChangePlaylist("Gameplay", false);
  EXPECT_TRUE(ears.recipes.empty());
  Audio::RestartPlaylists();
  // Asking for the playlist that already plays must not start a second voice.
  Audio::ChangePlaylist("Gameplay");
  EXPECT_EQ(ears.recipes.size(), 1);
  StepUntil([&] { return ears.volumes.contains("stroll"); });
  Audio::StopPlaylists();
  Step(2);
  EXPECT_EQ(Audio::PlayingPlaylist(), "");
}

TEST_F(AudioTest, TheBankRefusesUnknownRecipesAndTakenNames) {
  const auto add = [](const char* yaml) {
    return [=] { Global<SoundBank>().AddSounds(ParseYaml(yaml, "sounds.yaml")); };
  };
  EXPECT_THAT(add("Bus:\n  new: noSuchRecipe"),
              ThrowsMessage<ContentError>(HasSubstr("sounds.yaml:2")));
  EXPECT_THAT(add("Bus: {pop: bonk}"), ThrowsMessage<ContentError>(HasSubstr("already")));
}

using AudioDeviceTest = EngineTest;

// The speakers open on another thread, and the game hears of them, or of why there are none, on
// this one.
TEST_F(AudioDeviceTest, OpensOnAWorkerOrLeavesTheGameSilent) {
  const struct {
    const char* driver;
    bool heard;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  // Clears the variable however the test ends, so that later tests do not inherit the driver.
  const ScopeExit unset([] { unsetenv("SDL_AUDIODRIVER"); });
  for (const auto& [driver, heard] : cases) {
    SCOPED_TRACE(driver);
    // Takes down the device that the case before has wired, or the check below would find it.
    Restart();
    ClearLog();
    setenv("SDL_AUDIODRIVER", driver, 1);
    const Task<> opened = OpenAudioDevice();
    // Even a driver that works is wired only once the task is done.
    EXPECT_FALSE(IsWired<IAudioDevice>());
    Await(opened);
    EXPECT_EQ(IsWired<IAudioDevice>(), heard);
    EXPECT_EQ(Logged("Playing without sound"), !heard);
    Audio::Play("pop");
    Step();
    // Playing without a device must pass quietly, with no error for the sound.
    EXPECT_FALSE(Logged("Cannot play"));
  }
}

}  // namespace
}  // namespace engine
