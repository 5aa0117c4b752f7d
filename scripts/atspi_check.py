#!/usr/bin/env python3
"""What a screen reader receives from BorvikP over AT-SPI, end to end.

Started by scripts/atspi-check.sh inside a private D-Bus session on an Xvfb
display: starts the program with Qt's AT-SPI bridge switched on, presses keys
as real X key events (xdotool) and checks the events and texts that arrive at
an AT-SPI client (pyatspi), as Orca would receive them:

  Shift+Tab into the table   focus on the table "Daten", with its description
  Down, Down                 focus on the cells "6,000" and "12,000"
  7                          focus on the in-place editor "xi, Zeile 2"
  Enter, Ctrl+Tab            the edit stored; the focus leaves the table
  Tab to the command, Space  a notification "Ergebnisse berechnet: Mittelwert
                             ..." shown; name changes of the rewritten
                             cells ("6,000, sortiert 2,000"); the plot's
                             description
  Tab to the percentage, 25, focus on the percentile field, rewritten as the
  Tab                        focus arrives, with its caret event after the
                             focus event (a screen reader takes an earlier
                             one for the move and stays silent), its text
                             "4" in one attribute run and the way to it as
                             its description
  "1x5" written into the     through EditableText, as an on-screen keyboard or
  count field                dictation writes: typed as keys, so the "x" is
                             dropped and the count 15 taken; the field shows
                             "15", the table has 15 rows and the scroll bar
                             stands at 15
  "a" inserted after it      dropped by the key filter: the field keeps "15"

Every wait polls with a time-out; a failure names the step, what was expected
and the last events that arrived. Usage: atspi_check.py PROGRAM
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 15.0

events = []


def on_event(event):
    # Copy what is needed at once: the source may be gone later.
    try:
        source = event.source
        events.append({
            "type": event.type,
            "role": source.getRoleName(),
            "name": source.name or "",
            "description": source.description or "",
            "detail1": event.detail1,
        })
    except Exception as error:  # a source that vanished meanwhile
        events.append({"type": event.type, "role": "?", "name": "", "description": "",
                       "detail1": 0, "error": str(error)})


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def fail(step, expected):
    print(f"FAILED: {step}: expected {expected}", file=sys.stderr)
    print("last events that arrived:", file=sys.stderr)
    for event in events[-15:]:
        print(f"  {event}", file=sys.stderr)
    sys.exit(1)


def wait_for(step, expected, condition, timeout=TIMEOUT):
    """Polls the arriving events until condition() returns a true value."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pump()
        found = condition()
        if found:
            print(f"ok: {step}")
            return found
        time.sleep(0.02)
    fail(step, expected)


def focused(role, name, description=None, since=0):
    def condition():
        for event in events[since:]:
            if (event["type"].startswith("object:state-changed:focused") and event["detail1"]
                    and event["role"] == role and event["name"] == name
                    and (description is None or event["description"] == description)):
                return event
        return None
    return condition


class Later:
    """A text made when it is printed: what a failed wait saw last."""

    def __init__(self, make):
        self.make = make

    def __str__(self):
        return self.make()


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


# The table's description: how to type into it, and how to leave it.
TABLE_HELP = ("Zahlen mit Komma. Eingabetaste: Wert übernehmen, nächste Zeile. "
              "Entf: Zelle leeren. Strg+Tab: weiter, Strg+Umschalt+Tab: zurück.")


def main():
    program = sys.argv[1]
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1")
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:state-changed:showing",
        "object:text-caret-moved")
    process = subprocess.Popen([program], env=environment)
    try:
        app = wait_for("the program on the accessibility bus", "an application named BorvikP",
                       lambda: find_app("BorvikP"))
        window = subprocess.run(
            ["timeout", str(int(TIMEOUT)), "xdotool", "search", "--sync", "--onlyvisible",
             "--name", "Beschreibende Statistik"],
            capture_output=True, text=True)
        if window.returncode != 0 or not window.stdout.split():
            fail("the window on the display", "a visible window 'Beschreibende Statistik'")
        subprocess.run(["xdotool", "windowfocus", "--sync", window.stdout.split()[0]], check=True)
        # The command button has the focus at start-up; the bridge reports it
        # once the window is active.
        wait_for("start-up focus", "the focus on the button 'Berechne die Statistik'",
                 lambda: focused_now(app) == "Berechne die Statistik")

        start = len(events)
        key(*["shift+Tab"] * 6)
        wait_for("Shift+Tab into the table", "focus on the table 'Daten' with its description",
                 focused("table", "Daten", TABLE_HELP, start))

        start = len(events)
        key("Down")
        wait_for("Down", "focus on the cell '6,000'", focused("table cell", "6,000", since=start))
        start = len(events)
        key("Down")
        wait_for("Down again", "focus on the cell '12,000'",
                 focused("table cell", "12,000", since=start))

        start = len(events)
        key("7")
        wait_for("typing 7", "focus on the editor 'xi, Zeile 2'",
                 focused("text", "xi, Zeile 2", since=start))

        start = len(events)
        key("Return", "ctrl+Tab")
        wait_for("Ctrl+Tab out of the table", "focus on 'Real-Feld erzeugen'",
                 focused("push button", "Real-Feld erzeugen", since=start))
        start = len(events)
        key(*["Tab"] * 5)
        wait_for("Tab to the command", "focus on 'Berechne die Statistik'",
                 focused("push button", "Berechne die Statistik", since=start))

        start = len(events)
        key("space")
        # 6, 7 (typed for 12), 7, 4, 5, 10, 6, 2, 4, 5, 3: mean 59 / 11.
        results = ("Ergebnisse berechnet: Mittelwert 5,36363636363636, Median 5, Minimum 2, "
                   "Maximum 10, 1. Quartil 4, 3. Quartil 7")
        wait_for("the command", f"a notification '{results}' shown",
                 lambda: any(e["type"].startswith("object:state-changed:showing") and e["detail1"]
                             and e["role"] == "notification" and e["name"] == results
                             for e in events[start:]))
        wait_for("the rewritten table", "name changes '6,000, sortiert 2,000' and '7,000, sortiert 3,000'",
                 lambda: {"6,000, sortiert 2,000", "7,000, sortiert 3,000"} <= {
                     e["name"] for e in events[start:]
                     if e["type"].startswith("object:property-change:accessible-name")
                     and e["role"] == "table cell"})

        description = "max = 10,000, Q3 = 7,000, med = 5,000, Q1 = 4,000, min = 2,000"
        wait_for("the plot's description", f"the description '{description}' of 'Boxplot'",
                 lambda: any(e["type"].startswith("object:property-change:accessible-description")
                             and e["name"] == "Boxplot" and e["description"] == description
                             for e in events[start:]))
        # The picture, not its group box of the same name.
        plots = pyatspi.findAllDescendants(
            app, lambda a: a is not None and a.name == "Boxplot" and a.getRoleName() != "panel")
        if [plot.description for plot in plots] != [description]:
            fail("the plot read anew", f"one object 'Boxplot' described '{description}', got "
                 f"{[(plot.getRoleName(), plot.description) for plot in plots]}")
        print("ok: the plot read anew")

        # Median, Mittelwert, Varianz, Standardabweichung, the percentage.
        start = len(events)
        key(*["Tab"] * 5)
        wait_for("Tab to the percentage", "focus on the field 'Prozent'",
                 focused("text", "Prozent", since=start))
        start = len(events)
        key("2", "5", "Tab")
        wait_for("Tab to the percentile", "focus on the field 'Perzentil'",
                 focused("text", "Perzentil", since=start))

        def caret_after_focus():
            mine = [i for i in range(start, len(events)) if events[i]["name"] == "Perzentil"]
            focus = [i for i in mine if events[i]["type"].startswith("object:state-changed:focused")
                     and events[i]["detail1"]]
            caret = [i for i in mine if events[i]["type"].startswith("object:text-caret-moved")]
            return bool(focus and caret and caret[-1] > focus[-1])
        wait_for("the percentile's caret after its focus",
                 "a caret event of 'Perzentil' after its focus event", caret_after_focus)
        field = pyatspi.findDescendant(
            app, lambda a: a is not None and a.name == "Perzentil" and a.getRoleName() == "text")
        text = field.queryText()
        shown = text.getText(0, -1)
        _, run_start, run_end = text.getAttributeRun(0, False)
        if shown != "4" or (run_start, run_end) != (0, text.characterCount):
            fail("the percentile read whole", f"the text '4' in one run 0-1, got '{shown}' "
                 f"with the run {run_start}-{run_end}")
        print("ok: the percentile read whole")
        # How the value was found, read with the field as its description.
        way = "Perzentil 25 %: 0,25 \u00b7 11 = 2,75 \u2192 x\u2083 = 4"
        wait_for("the percentile's way", f"the description '{way}' of 'Perzentil'",
                 lambda: field.description == way)
        print("ok: the percentile's way read with it")

        # An assistive tool writes into the count field, which does not have
        # the focus: the field takes it as a click would, and the text is
        # typed there as keys.
        count_field = pyatspi.findDescendant(
            app, lambda a: a is not None and a.name == "Anzahl" and a.getRoleName() == "text")
        table = pyatspi.findDescendant(
            app, lambda a: a is not None and a.name == "Daten" and a.getRoleName() == "table")
        scroll_bar = pyatspi.findDescendant(
            app, lambda a: a is not None and a.name == "Anzahl Elemente"
            and a.getRoleName() == "scroll bar")
        if count_field is None or table is None or scroll_bar is None:
            fail("the count's controls", "the field 'Anzahl', the table 'Daten' and the scroll "
                 "bar 'Anzahl Elemente'")

        def count_shown():
            return (count_field.queryText().getText(0, -1), table.queryTable().nRows,
                    int(scroll_bar.queryValue().currentValue))

        expected = Later(lambda: "the field '15', 15 table rows and the scroll bar at 15, "
                         f"got {count_shown()}")
        count_field.queryEditableText().setTextContents("1x5")
        wait_for("'1x5' written into the count field", expected,
                 lambda: count_shown() == ("15", 15, 15))
        count_field.queryEditableText().insertText(2, "a", 1)
        # The write is done when the call returns; a moment more for anything late.
        time.sleep(0.3)
        pump()
        if count_shown() != ("15", 15, 15):
            fail("'a' inserted into the count field", expected)
        print("ok: 'a' inserted into the count field is dropped")
        print("== AT-SPI check passed")
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()


def focused_now(app):
    found = pyatspi.findDescendant(
        app, lambda a: a is not None and a.getState().contains(pyatspi.STATE_FOCUSED))
    return found.name if found is not None else None


if __name__ == "__main__":
    main()
