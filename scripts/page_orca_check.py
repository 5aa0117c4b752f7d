#!/usr/bin/env python3
"""What Orca says on the browser edition's page, in Chromium and in Firefox.

Started by scripts/page-orca-check.sh inside a private D-Bus session on an
Xvfb display, with Orca's settings in $HOME (no speech server: what Orca
says goes to its debug log). Serves the page on 127.0.0.1, starts openbox,
then for each browser Orca and the browser with accessibility on, presses
real X keys (xdotool) and reads what Orca said after each step:

  the page loaded            "Finished loading" and the command "Berechne
                             die Statistik" (its focus; where Orca took the
                             document too late to say it, Shift+Tab and Tab
                             come back to it)
  Space                      the announcement "Ergebnisse berechnet: ..."
  Shift+Tab to the           "Prozent"
  percentage, 0, Tab         the message box: its caption "Borvikp" and its
                             text "Zahl muss im Bereich [1..99] liegen !"
  Enter on OK, 5             back in the field, "05" (a whole number)
  Shift+Tab into the table   "xi, Zeile 1"
  Down, Down, Up             the row with the value: "xi, Zeile 2" and
                             "12,000", "xi, Zeile 3" and "7,000", ...
  8 typed on row 2           "8", and not the text the cell had ("12,000")

Every wait has a time-out; a failure names the browser, the step, what was
expected and what Orca said. The transcript of each browser (each step and
what Orca said after it) is printed and written to
<transcripts>/orca-page-<browser>.txt, and after a failure Orca's whole log
beside it (orca-page-<browser>.log).

Usage: page_orca_check.py PAGE_FOLDER WORK_FOLDER TRANSCRIPT_FOLDER BROWSER...
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "web"))
import pagekit  # noqa: E402

# How long a step may take to be heard, and the quiet that ends it.
HEARD_WITHIN = 15.0
QUIET = 1.2
TITLE = "Beschreibende Statistik"
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: ?\{.*\})?$")


class Failed(Exception):
    pass


class Orca:
    """Orca with its debug log, and what it said since a mark.

    Orca writes its log through a buffer, which a file would hold back until
    several kilobytes have gathered; a terminal gets each line as it is
    written. So the log goes to a pseudo-terminal, and a thread copies what
    arrives into the log file."""

    def __init__(self, log):
        self.log = log
        self.lines = []
        self.lock = threading.Lock()
        master, terminal = os.openpty()
        tty.setraw(terminal)
        with open(log + ".out", "wb") as out:
            self.process = subprocess.Popen(
                ["orca", "--debug-file=/proc/self/fd/%d" % terminal], pass_fds=[terminal],
                stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        os.close(terminal)
        self.reader = threading.Thread(target=self.read, args=(master,), daemon=True)
        self.reader.start()
        self.mark = 0

    def read(self, master):
        rest = b""
        with open(self.log, "wb") as out:
            while True:
                try:
                    block = os.read(master, 65536)
                except OSError:  # the terminal closed: Orca ended
                    break
                if not block:
                    break
                out.write(block)
                lines = (rest + block).split(b"\n")
                rest = lines.pop()
                spoken = [m.group(1).strip() for m in
                          map(SPEECH.search, (line.decode("utf-8", "replace") for line in lines))
                          if m]
                with self.lock:
                    self.lines.extend(spoken)
        os.close(master)

    def said(self):
        """Everything Orca said, in order."""
        with self.lock:
            return list(self.lines)

    def since_mark(self):
        return self.said()[self.mark:]

    def set_mark(self):
        self.mark = len(self.said())

    def wait_for(self, texts, timeout=HEARD_WITHIN):
        """Waits until each of texts is in what Orca said since the mark,
        then until it has been quiet for a moment; returns what it said."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            heard = " | ".join(self.since_mark())
            if all(text in heard for text in texts):
                break
            if self.process.poll() is not None:
                with open(self.log + ".out", encoding="utf-8", errors="replace") as f:
                    said = f.read().strip()
                raise Failed("Orca ended (exit %s): %s" % (self.process.returncode, said))
            time.sleep(0.1)
        else:
            return None
        return self.wait_quiet()

    def wait_quiet(self, longest=6.0, quiet=QUIET):
        count, since = len(self.since_mark()), time.monotonic()
        end = time.monotonic() + longest
        while time.monotonic() < end and time.monotonic() - since < quiet:
            time.sleep(0.1)
            now = len(self.since_mark())
            if now != count:
                count, since = now, time.monotonic()
        return self.since_mark()

    def press_until(self, key, most, texts):
        """Presses key, one press at a time, until Orca has said each of texts
        after one press; returns what it said since the mark, or None."""
        for _ in range(most):
            start = len(self.since_mark())
            keys(key)
            said = self.wait_quiet(longest=4.0, quiet=0.6)
            heard = " | ".join(said[start:])
            if all(text in heard for text in texts):
                return self.wait_quiet()
        return None

    def stop(self):
        stop(self.process)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True, timeout=60)


def find_window(timeout):
    """The browser's window with the page, once it shows; None after timeout.
    Asked anew each time: a window that goes while xdotool looks at it ends
    xdotool's search."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE],
                               capture_output=True, text=True, timeout=20)
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.5)
    return None


def start_browser(browser, url, work):
    profile = os.path.join(work, "profile-" + browser)
    os.makedirs(profile, exist_ok=True)
    if browser == "chromium":
        # No offer to translate the German page.
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
            json.dump({"translate": {"enabled": False}}, f)
        command = [pagekit.CHROMIUM, "--force-renderer-accessibility", "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update",
                   "--lang=de-DE", "--password-store=basic",
                   "--user-data-dir=" + profile, "--window-position=0,0",
                   "--window-size=1280,1000", url]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
    else:
        # A fresh profile: accessibility on whatever the desktop says, no
        # first-run pages, no updates or reports.
        preferences = {
            "accessibility.force_disabled": -1,
            "browser.shell.checkDefaultBrowser": False,
            "browser.aboutwelcome.enabled": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "startup.homepage_welcome_url": "",
            "startup.homepage_welcome_url.additional": "",
            # Nothing but the page: no home page or new tab beside it (one
            # that opened late took Orca's attention from the page).
            "browser.startup.page": 0,
            "browser.startup.homepage": "about:blank",
            "browser.newtabpage.enabled": False,
            "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.auto": False,
            "browser.translations.enable": False,
            "intl.accept_languages": "de-DE",
        }
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in preferences.items():
                text = ("true" if value else "false") if isinstance(value, bool) else repr(value)
                f.write('user_pref("%s", %s);\n' % (name, text.replace("'", '"')))
        command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                   "--width", "1280", "--height", "1000", url]
    with open(os.path.join(work, browser + ".out"), "wb") as out:
        return subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True)


# The steps: a title, the keys (or a key pressed until what Orca must say is
# heard, and how often at most: the way to a control that does not depend on
# how many controls lie between), what Orca must say after them, and what it
# must not say.
STEPS = [
    ("Space: the command", ["space"],
     ["Ergebnisse berechnet: Mittelwert 5,81818181818182, Median 5, Minimum 2, Maximum 12, "
      "1. Quartil 4, 3. Quartil 7"], []),
    ("Shift+Tab to the percentage", ("shift+Tab", 30), ["Prozent entry"], []),
    ("0, Tab: the message box", ["0", "Tab"],
     ["Borvikp", "Zahl muss im Bereich [1..99] liegen !", "OK"], []),
    ("Enter on OK: back in the field", ["Return"], ["Prozent"], []),
    ("5: the percentage 05", ["5"], ["5"], []),
    ("Shift+Tab into the table", ("shift+Tab", 30), ["xi, Zeile 1", "6,000"], []),
    ("Down", ["Down"], ["xi, Zeile 2", "12,000"], []),
    ("Down", ["Down"], ["xi, Zeile 3", "7,000"], []),
    ("Up", ["Up"], ["xi, Zeile 2", "12,000"], []),
    ("8 typed on row 2", ["8"], ["8"], ["12,000"]),
]


def check(browser, url, work):
    transcript = []
    orca = Orca(os.path.join(work, "orca-%s.log" % browser))
    process = None

    def heard(step, texts, forbidden=(), said=False):
        if said is False:
            said = orca.wait_for(texts)
        if said is None:
            said = orca.since_mark()
            transcript.append((step, said))
            raise Failed("%s: %s: expected %s, Orca said %s" % (browser, step, texts, said))
        transcript.append((step, said))
        wrong = [text for text in forbidden if any(text in line for line in said)]
        if wrong:
            raise Failed("%s: %s: expected %s and not %s, Orca said %s"
                         % (browser, step, texts, wrong, said))

    try:
        if orca.wait_for(["Screen reader on."]) is None:
            raise Failed("%s: Orca's start: expected 'Screen reader on.', Orca said %s"
                         % (browser, orca.said()))
        orca.set_mark()
        process = start_browser(browser, url, work)
        window = find_window(60)
        if window is None:
            with open(os.path.join(work, browser + ".out"), encoding="utf-8",
                      errors="replace") as f:
                said = f.read()[-2000:]
            raise Failed("%s: the window: expected a window '%s'; the browser wrote: %s"
                         % (browser, TITLE, said))
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False, timeout=20)
        heard("the page loaded", ["Finished loading"])
        if not any("Berechne die Statistik" in line for line in orca.wait_quiet(longest=8.0)):
            # The page gives the command the focus as it starts; an Orca that
            # takes the document only after that (Firefox, now and then) does
            # not say it. Away and back, as a user would press.
            orca.set_mark()
            keys("shift+Tab")
            orca.wait_quiet(longest=4.0, quiet=0.6)
            keys("Tab")
            heard("Shift+Tab, Tab: back to the command", ["Berechne die Statistik"])
        for step, names, texts, forbidden in STEPS:
            orca.set_mark()
            if isinstance(names, tuple):
                heard(step, texts, forbidden, orca.press_until(*names, texts))
            else:
                keys(*names)
                heard(step, texts, forbidden)
        return transcript, None
    except Failed as failure:
        return transcript, str(failure)
    finally:
        if process is not None:
            stop(process)
        orca.stop()


def written(browser, transcript, failure):
    lines = ["# What Orca said on the page in %s" % browser]
    for step, said in transcript:
        lines.append("== " + step)
        lines.extend("   " + text for text in said)
    if failure:
        lines.append("FAILED: " + failure)
    return "\n".join(lines) + "\n"


def main():
    page, work, transcripts, browsers = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    server = pagekit.PageServer(page)
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    failures = []
    try:
        for browser in browsers:
            started = time.monotonic()
            transcript, failure = check(browser, server.url, work)
            text = written(browser, transcript, failure)
            path = os.path.join(transcripts, "orca-page-%s.txt" % browser)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            if failure:
                # Orca's whole log, for what it made of each event.
                shutil.copy(os.path.join(work, "orca-%s.log" % browser),
                            os.path.join(transcripts, "orca-page-%s.log" % browser))
            print(text, end="")
            print("%s: %s in %.0f s (transcript %s)" % (
                browser, "FAILED" if failure else "passed", time.monotonic() - started, path))
            if failure:
                failures.append(failure)
    finally:
        stop(openbox)
        server.stop()
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("== Orca on the page passed")


if __name__ == "__main__":
    main()
