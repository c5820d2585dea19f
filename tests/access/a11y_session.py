"""A blind player's desk on a virtual screen, for the tests that listen.

One Session is: Xvfb and openbox, a private session bus, the accessibility
bus (started on demand through the session bus), speech-dispatcher speaking
into libao's null driver, Orca writing its debug file, and the program with
its accessibility bridge always on, started from a folder of its own so that
its draw files, settings and logs are the test's. Keys go in through xdotool;
what Orca said comes back from the "SPEECH OUTPUT:" lines of its debug file.

Every wait polls for what it waits for, with a generous limit: nothing here
sleeps a fixed time and hopes.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ORCA_LINE_BUFFERED = """
import builtins, sys
_open = builtins.open
_debug = sys.argv[-1]
def _line_open(file, mode="r", *args, **kwargs):
    if file == _debug and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_open
path = sys.argv[1]
sys.argv = sys.argv[1:]
launcher = {"__name__": "orca_launcher", "__file__": path}
exec(compile(_open(path).read(), path, "exec"), launcher)
# Left to itself Orca ends every other process of the user named "orca", and
# will not start while one is left (a zombie never goes): the readers of other
# desks on this machine are not this one's to end, nor to wait for.
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: False
sys.exit(launcher["main"]())
"""

# Orca names a notification's role before its text, in its own language.
ANNOUNCED = re.compile(r"^(?:notification|уведомление) (.*)$")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{'")


class Skip(Exception):
    """A tool the session needs is missing on this machine."""


def need(*tools):
    for t in tools:
        if shutil.which(t) is None and not os.path.exists(t):
            raise Skip("missing " + t)


class Session:
    def __init__(self, program, draws=None, settings=None, display=None):
        """program: the built executable; draws: {file name: bytes} laid in
        the program's folder before it starts; settings: INI text of the
        program's settings file."""
        need("Xvfb", "openbox", "dbus-launch", "orca", "speech-dispatcher", "xdotool",
             "/usr/libexec/at-spi-bus-launcher")
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="tiravo-a11y-")
        self.home = os.path.join(self.tmp, "home")
        self.prog_dir = os.path.join(self.tmp, "prog")
        self.runtime = os.path.join(self.tmp, "run")
        for d in (self.home, self.prog_dir, self.runtime):
            os.makedirs(d, mode=0o700)
        self.debug_file = os.path.join(self.tmp, "orca.debug")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "ru_RU.UTF-8" if self._has_locale("ru_RU.utf8") else "C.UTF-8",
            "NO_AT_BRIDGE": "0",
            "GTK_MODULES": "gail:atk-bridge",
        }
        try:
            self._start(program, draws or {}, settings, display)
        except BaseException:
            self.close()
            raise

    @staticmethod
    def _has_locale(name):
        try:
            out = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=10).stdout
        except (OSError, subprocess.SubprocessError):
            return False
        return name in out.split()

    # -- starting -----------------------------------------------------------

    def _spawn(self, args, env=None, log=None):
        out = open(os.path.join(self.tmp, log), "wb") if log else subprocess.DEVNULL
        try:
            p = subprocess.Popen(args, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL, start_new_session=True)
        finally:
            if log:
                out.close()
        self.procs.append(p)
        return p

    def _start(self, program, draws, settings, display):
        self._start_x(display)
        self._spawn(["openbox"], log="openbox.log")
        self._start_bus()
        with open(os.path.join(self.home, ".libao"), "w") as f:
            f.write("default_driver=null\nquiet\n")
        self._start_speech()
        self._start_orca()
        self._start_program(program, draws, settings)

    def _start_x(self, display):
        if display:
            self.display = display
            self._spawn(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                        log="xvfb.log")
        else:
            # A free display of Xvfb's own choosing, told through a pipe.
            r, w = os.pipe()
            p = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp"], env=self.env, pass_fds=(w,),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
            self.procs.append(p)
            os.close(w)
            number = b""
            deadline = time.time() + 30
            while not number.endswith(b"\n") and time.time() < deadline:
                chunk = os.read(r, 16)
                if not chunk:
                    break
                number += chunk
            os.close(r)
            if not number.strip():
                raise RuntimeError("Xvfb did not start")
            self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self.wait(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                         capture_output=True).returncode == 0, 30, "the X server")

    def _start_bus(self):
        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, capture_output=True,
                             text=True, timeout=30, check=True).stdout
        for line in out.splitlines():
            m = re.match(r"(DBUS_SESSION_BUS_ADDRESS|DBUS_SESSION_BUS_PID)='?([^';]*)'?;", line)
            if m:
                self.env[m.group(1)] = m.group(2)
        self.bus_pid = int(self.env.get("DBUS_SESSION_BUS_PID", "0"))
        # Screen reader on: toolkits that ask the bus whether to speak AT-SPI get yes.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                       env=self.env, capture_output=True, timeout=30)

    def _start_speech(self):
        conf = os.path.join(self.tmp, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('LogLevel 3\nLogDir "%s"\nAudioOutputMethod "libao"\n'
                    'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                    'DefaultLanguage "ru"\n' % self.tmp)
        self._spawn(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", self.tmp],
                    log="speechd.log")
        sock = os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")
        self.wait(lambda: os.path.exists(sock), 30, "speech-dispatcher")

    def _start_orca(self):
        prefs = os.path.join(self.tmp, "orca")
        os.makedirs(prefs)
        # The real Orca, with its debug file written a line at a time (left to
        # itself it buffers it by the 8 KiB, and the last words stay unread).
        self._spawn(["/usr/bin/python3", "-c", ORCA_LINE_BUFFERED, shutil.which("orca"),
                     "-u", prefs, "--debug-file", self.debug_file], log="orca.log")
        self.wait(lambda: "SPEECH OUTPUT" in self._debug_text(), 60, "Orca's first words")

    def _start_program(self, program, draws, settings):
        exe = os.path.join(self.prog_dir, "tiravo")
        shutil.copy2(program, exe)
        # The parts loaded on demand (sound, reader, transfer) go beside it,
        # as an installation has them.
        built = os.path.dirname(os.path.abspath(program))
        for name in os.listdir(built):
            if name.startswith("libtiravo-") and name.endswith(".so"):
                shutil.copy2(os.path.join(built, name), self.prog_dir)
        for name, data in draws.items():
            with open(os.path.join(self.prog_dir, name), "wb") as f:
                f.write(data)
        if settings:
            d = os.path.join(self.env["XDG_CONFIG_HOME"], "Morvane")
            os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, "Tiravo2005.conf"), "w") as f:
                f.write(settings)
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   SDL_AUDIODRIVER="dummy", QT_ACCESSIBILITY="1")
        self.program = self._spawn([exe], env=env, log="program.log")
        self.wait(lambda: self.window_id() is not None, 60, "the program's window")
        self.focus_window()

    # -- the screen -----------------------------------------------------------

    def xdo(self, *args, check=False):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=30, check=check)

    def window_id(self):
        if self.program.poll() is not None:
            raise RuntimeError("the program ended: " + self.program_log())
        out = self.xdo("search", "--onlyvisible", "--pid", str(self.program.pid)).stdout.split()
        return out[0] if out else None

    def focus_window(self):
        wid = self.window_id()
        self.xdo("windowactivate", "--sync", wid)

    def key(self, *keys):
        """Presses and lets go of each key in turn ("Return", "ctrl+plus"),
        each held a moment: Qt's menu bar misses a key tapped too fast."""
        for k in keys:
            self.xdo("keydown", k, check=True)
            time.sleep(0.08)
            self.xdo("keyup", k, check=True)
            time.sleep(0.15)

    def press(self, key, quiet=0.5, timeout=10):
        """Presses key; returns what Orca said of it, the key's own echo left
        out. Waits for Orca to say something more than the echo (a busy
        machine makes it late), then for it to fall quiet."""
        m = self.mark()
        self.key(key)
        echo = key.lower().replace("_", " ")

        def said():
            return [t for t in self.heard(m) if t.strip().lower() not in (echo, "left " + echo)]
        deadline = time.time() + timeout
        while not said() and time.time() < deadline:
            time.sleep(0.05)
        self.quiet_for(m, quiet)
        return said()

    def tab_to(self, pattern, key="Tab", tries=20):
        """Presses Tab until Orca names a control matching pattern."""
        rx = re.compile(pattern)
        heard = []
        for _ in range(tries):
            said = self.press(key)
            heard += said
            if any(rx.search(t) for t in said):
                return
        raise AssertionError("no control /%s/ by %s; Orca said %r" % (pattern, key, heard))

    @staticmethod
    def _says(phrases, item):
        return any(p.strip().rstrip(".").strip().startswith(item) for p in phrases)

    def choose(self, *items):
        """Opens the menu bar with Alt and walks to items[0] on it, opens its
        menu and walks down to the next item, and so on; the last one is
        pressed. Each step is taken on what Orca said of the item reached.
        Returns the mark taken just before the last item was pressed, so that
        what the item opened is told apart from the item's own name."""
        said = self.press("alt")
        for depth, item in enumerate(items):
            for _ in range(25):
                if self._says(said[-1:], item):
                    break
                said = self.press("Right" if depth == 0 else "Down")
            else:
                for _ in range(len(items) + 1):  # the menus closed again
                    self.key("Escape")
                raise AssertionError("no menu item %r; Orca said %r" % (item, said))
            if depth < len(items) - 1:
                said = self.press("Down" if depth == 0 else "Right")
        pressed = self.mark()
        self.press("Return")
        return pressed

    def type(self, text):
        self.xdo("type", "--delay", "60", text, check=True)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=60)

    # -- what Orca said -----------------------------------------------------

    def _debug_text(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def spoken(self):
        """Every phrase Orca has spoken so far, in order."""
        return [m.group(1) for m in SPEECH.finditer(self._debug_text())]

    def mark(self):
        """A place in the speech: what is said after it is heard()'s."""
        return len(self.spoken())

    def heard(self, since):
        return self.spoken()[since:]

    def wait_speech(self, since, pattern, timeout=20):
        """Waits until a phrase after mark `since` matches pattern (a regular
        expression); returns that phrase."""
        rx = re.compile(pattern)
        found = []

        def check():
            for s in self.heard(since):
                if rx.search(s):
                    found.append(s)
                    return True
            return False
        self.wait(check, timeout, "Orca to say /%s/; it said %r" % (pattern, self.heard(since)))
        return found[0]

    def wait_announced(self, since, pattern, timeout=30):
        """Waits for an announcement of the program (a notification Orca
        spoke, its role word before it) after mark `since` whose text matches
        pattern; returns the text."""
        rx = re.compile(pattern)
        found = []

        def check():
            for t in self.heard(since):
                m = ANNOUNCED.match(t)
                if m and rx.search(m.group(1)):
                    found.append(m.group(1))
                    return True
            return False
        self.wait(check, timeout, "an announcement /%s/; Orca said %r" % (pattern, self.heard(since)))
        return found[0]

    def quiet_for(self, since, seconds=1.5, timeout=20):
        """Waits until Orca has said nothing new for `seconds`; returns what it
        said after mark `since`."""
        last, at = -1, time.time()
        deadline = time.time() + timeout
        while time.time() < deadline:
            n = len(self.spoken())
            if n != last:
                last, at = n, time.time()
            elif time.time() - at >= seconds:
                break
            time.sleep(0.1)
        return self.heard(since)

    # -- the accessibility tree --------------------------------------------

    def unnamed_controls(self, limit=20000):
        """The program's showing, focusable controls without a name (walked
        through AT-SPI by a11y_walk.py)."""
        walker = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y_walk.py")
        out = subprocess.run(["/usr/bin/python3", walker, str(self.program.pid), str(limit)],
                             env=self.env, capture_output=True, text=True, timeout=120)
        if out.returncode != 0:
            raise RuntimeError("the walk failed: " + out.stderr[-2000:])
        return json.loads(out.stdout)["unnamed"]

    # -- helpers --------------------------------------------------------------

    def wait(self, cond, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if cond():
                return
            time.sleep(0.1)
        raise TimeoutError("waited %ss for %s" % (timeout, what))

    def program_log(self):
        try:
            with open(os.path.join(self.tmp, "program.log"), errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except OSError:
                    pass
        for p in reversed(self.procs):
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
        if getattr(self, "bus_pid", 0):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except OSError:
                pass
        if os.environ.get("TIRAVO_A11Y_KEEP"):
            sys.stderr.write("kept " + self.tmp + "\n")
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
