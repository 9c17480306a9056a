#!/usr/bin/env python3
"""Runs the built programs as a user would: programs.py BUILD_FOLDER."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

BUILD = Path(sys.argv.pop(1)).resolve()

SCENE = """
/shown: {at: [0, 3], Sprite: "content/art/shapes#ball"}
/away: {at: [9, 0], Sprite: "content/art/shapes#ball"}
/unseen: {active: false, /child: }
/canvas:
  Canvas:
  /under: {Rect: {size: 200}, Image: {takesHits: true}, Button: }
  /half: {Rect: {at: [0, -150], size: 200}, Image: {takesHits: true}, Button: }
  /lid: {Rect: {size: 340}, Image: {takesHits: true}}
"""


def reachable_by_all(path):
    """Whether every user may read or run what the path leads to."""
    path = path.resolve()
    return all(folder.stat().st_mode & 0o001 for folder in path.parents) and path.stat().st_mode & 0o005


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (self.folder / "tmp").mkdir()
        (self.folder / "try.yaml").write_text(SCENE)
        self.env = os.environ | {
            "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy",
            "TMPDIR": str(self.folder / "tmp"), "XDG_DATA_HOME": str(self.folder)}

    def run_program(self, name, *arguments, script=""):
        return subprocess.run([BUILD / name, *arguments], input=script, env=self.env,
                              cwd=self.folder, text=True, capture_output=True, timeout=300)

    def play(self, script, *arguments):
        return self.run_program("pondero-play", *arguments, "-", script=script)

    def assert_plays(self, script, *arguments):
        result = self.play(script, *arguments)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_help_and_version(self):
        for name in ("pondero", "pondero-play"):
            self.assertIn("--data-dir", self.run_program(name, "--help").stdout)
            self.assertRegex(self.run_program(name, "--version").stdout, rf"^{name} \d+\.\d+")

    def test_a_script_run_by_hand_leaves_its_pictures_in_the_build_folder(self):
        self.env.pop("PONDERO_SHOTS", None)
        name = f"by-hand-{os.getpid()}.png"
        self.assert_plays(f"level 1\nscreenshot {name} 90\n")
        self.assertFalse((self.folder / name).exists())
        shot = BUILD / "shots" / name
        self.assertGreater(shot.stat().st_size, 0)
        shot.unlink()

    def test_a_bad_start_gives_one_line_and_status_2(self):
        (self.folder / "broken.json").write_text('{\n"log": ')
        (self.folder / "unknown.json").write_text('{"colour": 1}')
        for arguments in (["--fast"], ["--seed", "x"], ["--data-dir"], ["stray"],
                          ["--config", "absent.json"], ["--config", "broken.json"],
                          ["--config=unknown.json"]):
            with self.subTest(arguments):
                result = self.run_program("pondero", *arguments)
                self.assertEqual(result.returncode, 2)
                self.assertRegex(result.stderr, r"\Apondero: .+\n\Z")

    def test_with_no_display_the_game_says_so_and_stops(self):
        # Nothing else comes first: no library's word on a display that is not there.
        env = {key: value for key, value in self.env.items()
               if key not in ("SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                              "XDG_RUNTIME_DIR")}
        empty = self.folder / "runtime"
        empty.mkdir(mode=0o700)
        for display in ({}, {"DISPLAY": ":5917"}, {"XDG_RUNTIME_DIR": ""},
                        {"XDG_RUNTIME_DIR": str(empty)},
                        {"XDG_RUNTIME_DIR": str(empty), "WAYLAND_DISPLAY": "wayland-9"}):
            with self.subTest(display):
                result = subprocess.run([BUILD / "pondero"], env=env | display, cwd=self.folder,
                                        text=True, capture_output=True, timeout=60)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertRegex(result.stderr, r"\Apondero: there is no display[^\n]*\n\Z")

    def test_a_folder_that_others_can_write_or_own_is_refused_with_status_2(self):
        open_to_all, theirs = self.folder / "open", self.folder / "theirs"
        open_to_all.mkdir(mode=0o777)
        open_to_all.chmod(0o777)
        cases = [("--data-dir", open_to_all), ("--backend-dir", open_to_all)]
        if os.getuid() == 0:
            theirs.mkdir(mode=0o700)
            os.chown(theirs, 65534, 65534)
            cases += [("--data-dir", theirs), ("--backend-dir", theirs)]
        for option, folder in cases:
            with self.subTest(option=option, folder=folder.name):
                try:
                    result = subprocess.run([BUILD / "pondero", option, folder], env=self.env,
                                            cwd=self.folder, text=True, capture_output=True,
                                            timeout=30)
                except subprocess.TimeoutExpired:
                    self.fail("the game started")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertRegex(result.stderr, rf"\Apondero: .*{folder}.+\n\Z")
                self.assertEqual(list(folder.iterdir()), [])

    def test_links_on_the_way_to_the_folders_are_the_players_to_make(self):
        # As where the homes sit on another disk, behind a link.
        real, link = self.folder / "real", self.folder / "link"
        real.mkdir(mode=0o700)
        link.symlink_to(real)
        plain = self.folder / "plain"
        cases = [("data folder beneath a link", ["--data-dir", link / "d"], real / "d", None),
                 ("data folder a link", ["--data-dir", link], real, None),
                 ("backend folder beneath a link",
                  ["--data-dir", plain, "--backend-dir", link / "b"], plain, real / "b"),
                 ("XDG_DATA_HOME a link", None, real / "pondero", None)]
        for name, arguments, data, backend in cases:
            with self.subTest(name):
                if arguments is None:
                    self.env["XDG_DATA_HOME"] = str(link)
                    returncode, log = self.run_until_started(BUILD / "pondero")
                    self.assertEqual(returncode, 0, log)
                    self.assertNotRegex(log, r"(?m)^\[(error|exception)\]")
                else:
                    self.assert_plays("setting a b\nlevel 1\nwait 5\nrelaunch\n"
                                      "expect setting a b\n", *arguments)
                self.assertGreater((data / "settings.db").stat().st_size, 0)
                self.assertGreater(((backend or data / "services") / "backend.db").stat().st_size, 0)
                self.assertTrue((data / "tokenData.dat").is_file())
                shutil.rmtree(real)
                real.mkdir(mode=0o700)

    def test_a_save_that_fails_is_told_once_with_its_folder(self):
        data = self.folder / "data"
        self.assert_plays("level 1\nwait 2\n", "--data-dir", data)
        for name in ("settings.db", "settings.db.good"):
            (data / name).chmod(0o400)
        # Root writes anywhere: the game plays as another user, whose folder it is.
        as_player = None
        if os.getuid() == 0:
            needed = ("pondero-play", "share/pondero/content", "share/pondero/stock")
            if not all(reachable_by_all(BUILD / path) for path in needed):
                self.skipTest("another user cannot reach the built game")
            self.folder.chmod(0o755)
            for path in [self.folder / "tmp", data, *data.rglob("*")]:
                os.lchown(path, 65534, 65534)
            as_player = lambda: os.setuid(65534)
        result = subprocess.run(
            [BUILD / "pondero-play", "--data-dir", data, "-"], env=self.env, cwd=self.folder,
            text=True, capture_output=True, timeout=300, preexec_fn=as_player,
            input="anticipate 'The settings were not saved'\nboot\nwait until shown SaveFailedPopup\ntree folder\ntap gotIt\n"
                  "expect hidden SaveFailedPopup\nlevel 1\ntap correctToucher\nexpect complete\n"
                  "wait 2\nexpect hidden SaveFailedPopup\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(str(data), result.stdout)

    def test_a_second_game_is_refused_and_sigterm_ends_the_first_cleanly(self):
        (self.folder / "log.json").write_text('{"log": {"level": "info"}}')
        with subprocess.Popen([BUILD / "pondero", "--config", "log.json"], env=self.env,
                              cwd=self.folder, stderr=subprocess.PIPE, text=True) as first:
            try:
                self.assertTrue(any("Sound status" in line for line in first.stderr))
                second = self.run_program("pondero")
                # Started from the desktop entry, the refusal shows in a dialog as well.
                from_entry = self.run_program("pondero", "--dialogs")
            finally:
                first.send_signal(signal.SIGTERM)
            log = first.communicate(timeout=120)[1]
        self.assertEqual(first.returncode, 0, log)
        for refused in (second, from_entry):
            self.assertEqual(refused.returncode, 2)
            self.assertEqual(len(refused.stderr.splitlines()), 1, refused.stderr)
            self.assertIn("already open", refused.stderr)
            self.assertIn(str(self.folder / "pondero"), refused.stderr)
        self.assertEqual((self.folder / "pondero").stat().st_mode & 0o777, 0o700)

    def install(self):
        prefix = self.folder / "prefix"
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                       capture_output=True)
        return prefix

    def run_until_started(self, program, *arguments, stop=signal.SIGTERM):
        """Lets the game start, then ends it by the signal; gives its status and its log."""
        (self.folder / "log.json").write_text('{"log": {"level": "info"}}')
        with subprocess.Popen([program, "--config", "log.json", *arguments], env=self.env,
                              cwd=self.folder, stderr=subprocess.PIPE, text=True) as game:
            # A game that never gets that far is stopped, and its log tells why.
            watchdog = threading.Timer(120, game.send_signal, [signal.SIGTERM])
            watchdog.start()
            log = []
            try:
                for line in game.stderr:
                    log.append(line)
                    if "Sound status" in line:
                        break
                time.sleep(3)
            finally:
                watchdog.cancel()
                game.send_signal(stop)
            log += game.communicate(timeout=120)[1]
        log = "".join(log)
        self.assertIn("Sound status", log)
        return game.returncode, log

    def test_a_closed_terminal_ends_the_game_as_sigterm_does(self):
        returncode, log = self.run_until_started(BUILD / "pondero", stop=signal.SIGHUP)
        self.assertEqual(returncode, 0, log)

    def test_a_folder_that_cannot_be_the_data_folder_is_refused_in_one_line(self):
        (self.folder / "a file").write_text("")
        for program, script in (("pondero", None), ("pondero-play", "level 1\n")):
            for folder in (self.folder / ("x" * 300), self.folder / "a file" / "data"):
                with self.subTest(program=program, folder=folder.name[:10]):
                    arguments = ["--data-dir", folder] + (["-"] if script else [])
                    try:
                        result = self.run_program(program, *arguments, script=script or "")
                    except subprocess.TimeoutExpired:
                        self.fail("the game started")
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertRegex(result.stderr, rf"\A{program}: .+\n\Z")

    def test_a_relative_home_names_no_data_folder(self):
        # Either would put the player's progress wherever the game happened to be started.
        env = {key: value for key, value in self.env.items() if key != "XDG_DATA_HOME"}
        for relative in ({"HOME": "home"}, {"HOME": "home", "XDG_DATA_HOME": "data"}):
            with self.subTest(relative):
                try:
                    result = subprocess.run([BUILD / "pondero"], env=env | relative,
                                            cwd=self.folder, text=True, capture_output=True,
                                            timeout=60)
                except subprocess.TimeoutExpired:
                    self.fail("the game started")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertRegex(result.stderr, r"\Apondero: .*HOME.+\n\Z")
                self.assertFalse((self.folder / "home").exists())

    def test_an_installed_game_starts_from_its_prefix_alone(self):
        prefix = self.install()
        entry = prefix / "share/applications/pondero.desktop"
        self.assertIn(f'Exec="{prefix}/bin/pondero" --dialogs', entry.read_text())
        self.assertTrue((prefix / "share/icons/hicolor/scalable/apps/pondero.svg").is_file())
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            self.assertEqual(result.stdout + result.stderr, "")
        # The video decoder comes as a library of its own, loaded only when a clip opens.
        self.assertTrue((prefix / "lib/pondero/pondero-video.so").is_file())
        linked = subprocess.run(["ldd", prefix / "bin/pondero"], capture_output=True, text=True)
        self.assertNotIn("libavcodec", linked.stdout)
        returncode, log = self.run_until_started(prefix / "bin/pondero")
        self.assertEqual(returncode, 0, log)
        self.assertNotRegex(log, r"(?m)^\[(error|exception)\]")
        self.assertTrue((self.folder / "pondero/settings.db").is_file())

    def test_a_wipe_spares_a_game_installed_into_the_data_folder(self):
        # Played first, then installed with the prefix that holds the data folder too.
        data = self.folder / "prefix/share/pondero"
        self.assert_plays("level 1\nwait 5\nsetting com.tarvo.privacy.pendingWipe 1\n",
                          "--data-dir", data)
        prefix = self.install()
        token = self.enterContext((data / "tokenData.dat").open())
        returncode, log = self.run_until_started(prefix / "bin/pondero", "--data-dir", data)
        self.assertEqual(returncode, 0, log)
        self.assertEqual(os.fstat(token.fileno()).st_nlink, 0)
        for name in ("content", "levels", "sounds", "stock"):
            self.assertTrue((data / name).is_dir(), name)

    def test_a_failure_names_its_line_and_what_was_in_the_way(self):
        for line, why in (("tap under", "lid lies on top"), ("tap away", "off the screen"),
                          ("tap child", "because unseen is"), ("tap shwon", "called 'shwon'"),
                          ("expect hidden shown", "is shown"), ("release", "not pressed"),
                          ("expect setting k 1", "absent"), ("expect event e", "none"),
                          ("scene absent.yaml", "absent.yaml"), ("anticipate woe", "never logged: woe")):
            with self.subTest(line):
                result = self.play(f"scene try.yaml\ntap half\n{line}\n")
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"<stdin>:3: {line}\n", result.stderr)
                self.assertIn(why, result.stderr)
        self.assertEqual(list((self.folder / "tmp").iterdir()), [])

    def test_a_script_goes_on_after_a_relaunch_and_leaves_nothing_behind(self):
        result = self.play("setting a 'b c'\nrelaunch\nkill\nexpect setting a 'b c'\nrelease\n")
        self.assertIn("<stdin>:5: release", result.stderr)
        self.assertEqual(list((self.folder / "tmp").iterdir()), [])

    def test_a_wipe_takes_all_that_the_game_wrote_into_a_shared_folder(self):
        shared = self.folder / "shared"
        shared.mkdir()
        (shared / "thesis.txt").write_text("years of work")
        (self.folder / "local.json").write_text('{"content": {"address": "local"}}')
        self.assert_plays("level 1\nwait 5\nsetting com.tarvo.privacy.pendingWipe 1\n",
                          "--data-dir", shared, "--config", "local.json")
        # The next start writes some of them anew, so the old ones are held open to tell them by.
        settings = ("settings.db", "settings.db.good", "settings.db-journal")
        # The local services' store is the backend's, not the device's, and stays.
        services = shared / "services"
        old = {file.name: self.enterContext(file.open()) for file in shared.rglob("*")
               if file.is_file() and file.name not in settings and services not in file.parents}
        self.assertIn("tokenData.dat", old)
        self.assert_plays("start\n", "--data-dir", shared)
        self.assertEqual([name for name, file in old.items() if os.fstat(file.fileno()).st_nlink],
                         ["thesis.txt"])
        self.assertTrue((services / "backend.db").is_file())

    def test_a_failed_download_is_explained_and_can_be_tried_again(self):
        data = self.folder / "data"
        data.mkdir()
        (self.folder / "local.json").write_text('{"content": {"address": "local"}}')
        arguments = "--data-dir", data, "--config", "local.json"
        self.assert_plays("anticipate 'one of its bundles failed to download'\n"
                          "anticipate 'Dependency download failed'\n"
                          "boot\nservice content down\n"
                          "tap playButton\nwait until shown NoInternetConnectionPopup\nwait 1\n"
                          "tap gotIt\nexpect hidden NoInternetConnectionPopup\n"
                          "expect shown HomeLayout\n", *arguments)
        # A file in the cache's place is set aside too.
        shutil.rmtree(data / "level-cache")
        (data / "level-cache").write_text("nothing can be unpacked here")
        self.assert_plays("service content up\ntap playButton\nwait until shown LevelController\n",
                          *arguments)
        self.assertTrue((data / "level-cache").is_dir())

    def test_the_content_check_names_file_and_line(self):
        assets = self.folder / "share/pondero"
        level = assets / "levels/001"
        level.mkdir(parents=True)
        for name in ("content", "stock", "sounds"):
            (assets / name).symlink_to(BUILD / "share/pondero" / name)
        (level / "scene.yaml").write_text("/a:\n  Sprite: nothing\n")
        (level / "art.svg").write_text('<svg>\n<circle id="c" r="5"/>\n</svg>')
        (level / "more.svg").write_text('<svg>\n\n<g id="open"></svg>')
        (level / "text.en.yaml").write_text("stage1: {question: Q}\nend: E\n")
        (level / "text.ar.yaml").write_text("stage1: {question: Q}\n")
        program = shutil.copy(BUILD / "pondero-play", self.folder)
        result = self.run_program(program, "--check-content", "levels/001")
        self.assertEqual(result.returncode, 1)
        for place in ("scene.yaml:2:", "more.svg:3:", "text.en.yaml:2:"):
            self.assertIn("levels/001/" + place, result.stderr)

    def test_the_backend_benchmark_runs_in_a_folder_of_its_own(self):
        result = self.run_program("pondero-bench", "tournament", "100", "2")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("/v1/tournaments/ranks/", result.stdout)
        self.assertIn("cloud upload", result.stdout)

    def test_one_seed_gives_one_picture(self):
        for name in ("a", "b"):
            self.assert_plays(f"level 2\nmonkey 10\nscreenshot {self.folder / name}.png\n",
                              "--seed", "7")
        self.assertEqual((self.folder / "a.png").read_bytes(), (self.folder / "b.png").read_bytes())


if __name__ == "__main__":
    unittest.main()
