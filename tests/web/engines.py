"""The browsers beside Chromium that the page's tests run in, each on a
private X display (Xvfb with openbox as its window manager, so that windows
get the focus and the X clipboard works as on a desktop):

- WebKitGTK, Safari's engine: Debian's WebKitWebDriver driving its
  MiniBrowser, over W3C WebDriver's HTTP;
- Firefox ESR, through its own Marionette protocol (Debian has no
  geckodriver), on a fresh profile.

Each program runs in a process group of its own, which stop() ends whole,
so that no driver, browser or content process stays behind, on a failure
too; whatever still runs when Python exits (an interrupt, a time-out's
signal) is ended then.
"""

import atexit
import glob
import json
import os
import select
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

import wire

WEBKIT_DRIVER = os.environ.get("BORVIK_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")
MINIBROWSER = os.environ.get("BORVIK_MINIBROWSER") or next(
    iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))), "")
FIREFOX = os.environ.get("BORVIK_FIREFOX", "/usr/bin/firefox-esr")
XCLIP = "/usr/bin/xclip"

# What starting one takes at most on a busy 2-core machine.
START_TIMEOUT = 60


def _wait(condition, what, timeout=START_TIMEOUT):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise RuntimeError("waited %d s for %s" % (timeout, what))
        time.sleep(0.1)


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# Every process group started here, and the scratch folders they use, for
# the end of the program.
_groups = []
_folders = []


def spawn(command, env, log, stdin=subprocess.DEVNULL, pass_fds=()):
    """Starts command in a process group of its own, its output to log."""
    process = subprocess.Popen(command, env=env, stdin=stdin, stdout=log, stderr=log,
                               start_new_session=True, pass_fds=pass_fds)
    _groups.append(process)
    return process


@atexit.register
def _stop_all():
    for process in reversed(_groups):
        stop(process)
    for folder in _folders:
        shutil.rmtree(folder, ignore_errors=True)


def stop(process, timeout=10):
    """Ends the process and everything it started (its process group)."""
    if process is None or process.poll() is not None and not _group_alive(process.pid):
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            process.poll()
            if not _group_alive(process.pid):
                return
            time.sleep(0.1)


def _group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False


class Display:
    """Xvfb (1280 x 1024, as scripts/xvfb-session.sh starts it) on a free
    display number, with openbox; env is the environment for a program on it."""

    def __init__(self, log):
        self.processes = []
        # A display whose window manager does not come up (it happened once
        # in many runs, on a loaded machine) is given up for a new one.
        for attempt in range(3):
            try:
                self._start_display(log)
                return
            except RuntimeError as e:
                self.stop()
                error = e
        raise error

    def _start_display(self, log):
        read, write = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"], os.environ, log, pass_fds=[write])
        os.close(write)
        try:
            ready, _, _ = select.select([read], [], [], 20)
            number = os.read(read, 16).decode().strip() if ready else ""
        finally:
            os.close(read)
        if not number:
            raise RuntimeError("Xvfb did not start (log: %s)" % log.name)
        self.env = dict(os.environ, DISPLAY=":" + number, GDK_BACKEND="x11",
                        MOZ_ENABLE_WAYLAND="0", NO_AT_BRIDGE="1")
        self.env.pop("WAYLAND_DISPLAY", None)
        # openbox runs its start-up command once it manages the screen.
        started = tempfile.mktemp(prefix="borvikp-openbox-")
        openbox = self._start(["openbox", "--startup", "touch " + started], self.env, log)
        try:
            _wait(lambda: os.path.exists(started) or openbox.poll() is not None,
                  "openbox on :%s (log: %s)" % (number, log.name), 20)
        finally:
            if os.path.exists(started):
                os.remove(started)
            elif openbox.poll() is not None:
                raise RuntimeError("openbox on :%s ended with %d (log: %s)"
                                   % (number, openbox.returncode, log.name))

    def _start(self, command, env, log, pass_fds=()):
        process = spawn(command, env, log, pass_fds=pass_fds)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            stop(process)


class Clipboard:
    """The X clipboard, written and read as a user's other program does
    (xclip): for an engine that lets no script write it."""

    def __init__(self, env, log):
        self.env = env
        self.log = log
        self.owner = None

    def put(self, text):
        """Puts text on the clipboard; xclip holds it there until another
        program takes the clipboard, or stop()."""
        self.stop()
        self.owner = spawn([XCLIP, "-quiet", "-selection", "clipboard", "-in"], self.env,
                           self.log, stdin=subprocess.PIPE)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        # xclip owns the clipboard once it has read its input; until then a
        # paste would find the text before it.
        _wait(lambda: self.read("text/plain") == text.encode(), "xclip to hold the text", 10)

    def read(self, target):
        """What the clipboard holds as target (a MIME type), or b"" when none."""
        done = subprocess.run([XCLIP, "-selection", "clipboard", "-t", target, "-o"],
                              env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=10)
        return done.stdout if done.returncode == 0 else b""

    def stop(self):
        stop(self.owner)
        self.owner = None


class Engine:
    """A browser on the display, and a wire.Session to it."""

    name = ""

    def __init__(self, display, log):
        self.display = display
        self.log = log
        self.process = None
        self.session = None

    def _start(self, command, env):
        self.process = spawn(command, env, self.log)

    def stop(self):
        try:
            if self.session is not None:
                self.session.quit()
        except (wire.WireError, OSError):
            pass
        finally:
            self.session = None
            stop(self.process)


class WebKit(Engine):
    name = "WebKitGTK"

    def start(self, capabilities):
        port = _free_port()
        # Mesa's software GL crashes WebKit's GPU painting on a machine
        # without a GPU; Skia paints on the CPU instead.
        env = dict(self.display.env, WEBKIT_SKIA_ENABLE_CPU_RENDERING="1")
        self._start([WEBKIT_DRIVER, "--port=%d" % port], env)
        url = "http://127.0.0.1:%d" % port

        def answers():
            try:
                with urllib.request.urlopen(url + "/status", timeout=5):
                    return True
            except OSError:
                return False

        _wait(answers, "WebKitWebDriver")
        self.session = wire.Session(wire.Http(url), dict(capabilities, **{
            "webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation"]}}))
        return self.session


class Firefox(Engine):
    name = "Firefox"

    PREFERENCES = {
        # Marionette on a free port, written to the profile's
        # MarionetteActivePort.
        "marionette.port": 0,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.aboutwelcome.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "app.normandy.enabled": False,
        "messaging-system.rsexperimentloader.enabled": False,
        "network.connectivity-service.enabled": False,
        "intl.accept_languages": "de-DE",
        "browser.download.folderList": 2,
        "browser.download.always_ask_before_handling_new_types": False,
    }

    profile = None

    def start(self, capabilities):
        self.profile = tempfile.mkdtemp(prefix="borvikp-firefox-")
        _folders.append(self.profile)
        prefs = dict(self.PREFERENCES, **{"browser.download.dir": os.path.join(self.profile, "dl")})
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in prefs.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self._start([FIREFOX, "--marionette", "--no-remote", "--new-instance",
                     "--profile", self.profile, "about:blank"], self.display.env)
        active = os.path.join(self.profile, "MarionetteActivePort")
        _wait(lambda: _read(active).strip(), "Marionette")
        port = int(_read(active))
        self.session = wire.Session(wire.Marionette(port), capabilities)
        return self.session

    def stop(self):
        try:
            if self.session is not None:
                self.session.wire.send("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (wire.WireError, OSError):
            pass
        super().stop()
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def _read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""
