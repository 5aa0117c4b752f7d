"""How the page's tests play the scenario table (tests/scenarios/scenarios.json)
in any browser: the keys of a key script, each step as a user's input, and
the checks of what a row expects, read from the page.

PagePlayer is a mixin for a unittest.TestCase that gives it the browser's
side as these calls:

    js(script, *args)          runs script in the page, returns its value
    open_page()                opens the page anew and waits for its model
    click(id)                  clicks the element with that id
    click_cell(row)            clicks the cell of column xi in that row
    press(key)                 presses a key, or a chord (modifier, key)
    put_on_clipboard(text)     puts text on the clipboard

and has, besides the scenario table, the checks that every browser must pass
the same way: the message box and paste with its undo.
"""

import json
import os
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENARIOS = os.path.join(ROOT, "tests", "scenarios", "scenarios.json")

# W3C WebDriver's key codes (Selenium's Keys are these same strings).
CONTROL = "\ue009"
SHIFT = "\ue008"
# The key script's names ({Name}).
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Del": "\ue017", "Bksp": "\ue003",
        "Down": "\ue015", "Up": "\ue013", "Right": "\ue014", "Left": "\ue012",
        "Home": "\ue011", "End": "\ue010", "Esc": "\ue00c", "F2": "\ue032",
        "PgDn": "\ue00f", "PgUp": "\ue00e"}
# Chords: a modifier held for one key.
CHORDS = {"C-Home": (CONTROL, KEYS["Home"]), "C-End": (CONTROL, KEYS["End"]),
          "C-Z": (CONTROL, "z"), "S-Ins": (SHIFT, "\ue016")}


def key_script(script):
    """The keys of a key script, in order."""
    keys, i = [], 0
    while i < len(script):
        if script[i] == "{":
            end = script.index("}", i)
            name = script[i + 1:end]
            keys.append(CHORDS[name] if name in CHORDS else KEYS[name])
            i = end + 1
        else:
            keys.append(script[i])
            i += 1
    return keys


def page_scenarios():
    """The rows of the scenario table that hold for the page."""
    with open(SCENARIOS, encoding="utf-8") as f:
        scenarios = json.load(f)["scenarios"]
    return [s for s in scenarios if s.get("only", "page") == "page"]


class PagePlayer:
    # ---- what the page shows ------------------------------------------------

    def value(self, id_):
        return self.js("return document.getElementById(arguments[0]).value", id_)

    def column(self, index):
        return self.js("return [...document.querySelectorAll('#StringGrid1_rows tr')].map("
                       "r => arguments[0] === 1 ? r.cells[1].firstChild.value"
                       " : r.cells[arguments[0]].textContent)", index)

    def log(self):
        return self.js("return window.borvikPage.log.slice()")

    def box_open(self):
        return self.js("return document.getElementById('message').open")

    def wait_until(self, condition, what, timeout=10):
        """Waits until condition() holds; fails naming what it waited for."""
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > end:
                self.fail("waited %g s for %s" % (timeout, what))
            time.sleep(0.05)

    def focus_name(self):
        return self.js("""
            const a = document.activeElement;
            if (!a) return '';
            if (a.closest('#StringGrid1')) return 'StringGrid1';
            return a.id;""")

    # ---- a user's input -------------------------------------------------------

    def close_boxes(self):
        """Closes each open message box with OK, as a user does, by a click."""
        for _ in range(10):
            if not self.box_open():
                return
            self.click("message_ok")
        self.fail("a message box keeps opening")

    def type_keys(self, script):
        for key in key_script(script):
            self.press(key)
            self.close_boxes()

    def play(self, step):
        if "select" in step:
            self.click(step["select"])
            self.close_boxes()
            self.press((CONTROL, "a"))
        elif "cell" in step:
            self.click_cell(step["cell"])
        elif "keys" in step:
            self.type_keys(step["keys"])
        elif "click" in step:
            self.click(step["click"])
        elif "clipboard" in step:
            self.put_on_clipboard(step["clipboard"])
        elif "focus" in step:
            self.js("document.getElementById(arguments[0]).focus()", step["focus"])
        elif "paste" in step:
            self.put_on_clipboard(step["paste"])
            self.press((CONTROL, "v"))
        else:
            self.fail("unknown step %r" % step)
        self.close_boxes()

    # ---- the scenario table -------------------------------------------------------

    def check(self, expect):
        """What a row expects, against what the page shows."""
        if "boxes" in expect:
            boxes = [line for line in self.log()
                     if not line.startswith(("clipboard picture", "download"))]
            self.assertEqual(boxes, expect["boxes"])
        for name, text in expect.get("fields", {}).items():
            self.assertEqual(self.value(name), text, name)
        if "rows" in expect:
            self.assertEqual(len(self.column(1)), expect["rows"])
        for key, col in (("xi", 1), ("sorted", 2)):
            column = self.column(col)
            for row, text in expect.get(key, {}).items():
                self.assertEqual(column[int(row) - 1], text, "%s row %s" % (key, row))
        if "focus" in expect:
            self.assertEqual(self.focus_name(), expect["focus"])

    # Rows that one browser cannot play, by name, each with the reason.
    scenarios_skipped = {}

    def play_scenarios(self):
        """Each row of the page from a fresh start, one subtest each."""
        scenarios = page_scenarios()
        unknown = set(self.scenarios_skipped) - {s["name"] for s in scenarios}
        self.assertEqual(unknown, set(), "rows skipped that the table does not have")
        for scenario in scenarios:
            with self.subTest(scenario["name"]):
                if scenario["name"] in self.scenarios_skipped:
                    self.skipTest(self.scenarios_skipped[scenario["name"]])
                self.open_page()
                for step in scenario["steps"]:
                    self.play(step)
                self.check(scenario["expect"])

    # ---- in every browser alike ----------------------------------------------------

    def check_message_box(self):
        """A refused exit's message is a modal dialog with the program's
        caption and OK focused; Enter closes it, the focus returns to the
        field, and the click that moved the focus away was dropped."""
        self.open_page()
        self.click("Edit_bisProz")
        self.press((CONTROL, "a"))
        self.press("0")
        self.click("ButtonBerechne_Stat")
        self.assertTrue(self.js("return document.getElementById('message').hasAttribute('open')"))
        self.assertEqual(self.js("return document.getElementById('message_text').innerText"),
                         "Zahl muss im Bereich [1..99] liegen !")
        self.assertEqual(self.js("return document.getElementById('message_title').innerText"),
                         "Borvikp")
        self.assertTrue(self.js("return document.querySelector('#message:modal') !== null"))
        self.assertEqual(self.js("return document.activeElement.id"), "message_ok")
        self.press(KEYS["Enter"])
        self.wait_until(lambda: not self.box_open(), "the message box to close", 5)
        self.assertEqual(self.focus_name(), "Edit_bisProz")
        # The click that moved the focus away was dropped: no command ran.
        self.assertEqual(self.value("Edit_Mittelwert"), "")

    def check_paste_and_undo(self):
        """Ctrl+V on a cell pastes a column; Ctrl+Z right after takes it back."""
        self.open_page()
        self.click_cell(1)
        self.put_on_clipboard("1.5\n2\n3.25")
        self.press((CONTROL, "v"))
        self.assertEqual(self.column(1), ["1,5", "2", "3,25"])
        self.assertEqual(self.value("Edit_Anzahl"), "3")
        self.press((CONTROL, "z"))
        self.assertEqual(len(self.column(1)), 11)
        self.assertEqual(self.column(1)[0], "6,000")
        self.assertEqual(self.value("Edit_Anzahl"), "11")
