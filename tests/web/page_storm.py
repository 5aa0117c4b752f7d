"""The page's storm: seeded random keys, clicks and pastes, sent to headless
Chromium as real input events (the DevTools protocol's Input domain, as a
keyboard and a mouse send them), and after each action the check that the
page shows the model's state (every field, the slider, every cell of the
table) and that no JavaScript error and no WebAssembly trap came up.

    /usr/bin/python3 tests/web/page_storm.py <page folder> [actions, default 20000] [seed]

A failure prints the seed, the action's number and the actions before it;
the same seed plays the same actions again.
"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagekit  # noqa: E402

# What the page checks after each action; a list of what differs.
CHECK = """
const page = window.borvikPage;
const problems = window.stormErrors.splice(0);
if (!page || !page.model) return ['no model'];
const state = JSON.parse(page.model.state());
for (const [name, text] of Object.entries(state.fields)) {
    const field = document.getElementById(name);
    if (field.value !== text) problems.push(name + ' shows ' + JSON.stringify(field.value)
                                             + ', the model ' + JSON.stringify(text));
}
const bar = document.getElementById('ScrollBar1');
if (Number(bar.value) !== state.scroll.position) problems.push('slider ' + bar.value
    + ', the model ' + state.scroll.position);
const rows = document.getElementById('StringGrid1_rows').rows;
if (rows.length !== state.rows.length) problems.push(rows.length + ' rows, the model '
                                                     + state.rows.length);
for (let i = 0; i < Math.min(rows.length, state.rows.length); ++i) {
    const [nr, xi, sorted] = state.rows[i];
    const cells = rows[i].cells;
    if (cells[0].textContent !== nr || cells[1].firstChild.value !== xi
            || cells[2].textContent !== sorted) {
        problems.push('row ' + (i + 1) + ' shows ' + JSON.stringify([cells[0].textContent,
            cells[1].firstChild.value, cells[2].textContent]) + ', the model '
            + JSON.stringify([nr, xi, sorted]));
    }
}
return {problems: problems, boxOpen: document.getElementById('message').open};
"""

ERRORS = """
window.stormErrors = [];
addEventListener('error', e => window.stormErrors.push('error: ' + e.message));
addEventListener('unhandledrejection', e => window.stormErrors.push('rejected: ' + e.reason));
"""

# Keys by the DevTools protocol's names: key, code, Windows key code, text.
SPECIAL = {
    "Enter": ("Enter", "Enter", 13, "\r"), "Tab": ("Tab", "Tab", 9, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""), "Delete": ("Delete", "Delete", 46, ""),
    "Escape": ("Escape", "Escape", 27, ""), "F2": ("F2", "F2", 113, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""), "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "PageUp": ("PageUp", "PageUp", 33, ""), "PageDown": ("PageDown", "PageDown", 34, ""),
    "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
    "Insert": ("Insert", "Insert", 45, ""),
}
TYPED = "0123456789,.#$- ax"
CONTROLS = ["Edit_Anzahl", "Edit_bisProz", "ButtonBerechne_Stat", "Button_Realfeld",
            "Button_IntFeld", "ButtonClipbrd", "ScrollBar1", "Edit_Mittelwert"]
PASTES = ["1\n2\n3\n4", "7,5", "1.5\n2.5\n3.5", "Wert\n1\n2\n3", "15", "abc", "", "1;2;3;4;5",
          "\n".join(str(i) for i in range(1, 130))]
CTRL, SHIFT = 2, 8


class Storm:
    def __init__(self, driver, rng):
        self.driver = driver
        self.rng = rng
        self.done = []

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def key(self, name, modifiers=0):
        if name in SPECIAL:
            key, code, vk, text = SPECIAL[name]
        else:
            key, code, vk, text = name, "Key" + name.upper() if name.isalpha() else "", \
                ord(name.upper()), name
        down = {"type": "keyDown" if text and not modifiers & CTRL else "rawKeyDown",
                "key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if text and not modifiers & CTRL:
            down["text"] = text
        self.cdp("Input.dispatchKeyEvent", **down)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                 windowsVirtualKeyCode=vk, modifiers=modifiers)

    def click(self, script):
        point = self.driver.execute_script(
            "const e = " + script + "; if (!e) return null;"
            "e.scrollIntoView({block: 'nearest'}); const r = e.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")
        if point is None:
            return
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=point[0], y=point[1],
                     button="left", clickCount=1)

    def act(self, box_open):
        if box_open:
            self.done.append("Enter on the box")
            self.key("Enter")
            return
        roll = self.rng.random()
        if roll < 0.40:
            ch = self.rng.choice(TYPED)
            self.done.append("type %r" % ch)
            self.key(ch)
        elif roll < 0.65:
            name = self.rng.choice(list(SPECIAL))
            modifiers = self.rng.choice([0, 0, 0, SHIFT, CTRL])
            self.done.append("key %s%s" % ({0: "", SHIFT: "Shift+", CTRL: "Ctrl+"}[modifiers], name))
            self.key(name, modifiers)
        elif roll < 0.80:
            row = self.rng.randint(1, 12)
            self.done.append("click cell %d" % row)
            self.click("document.querySelector('#StringGrid1 input[data-row=\"%d\"]')" % row)
        elif roll < 0.92:
            name = self.rng.choice(CONTROLS)
            self.done.append("click " + name)
            self.click("document.getElementById('%s')" % name)
        elif roll < 0.97:
            text = self.rng.choice(PASTES)
            self.done.append("paste %r" % text[:20])
            self.driver.execute_script("return navigator.clipboard.writeText(arguments[0])", text)
            self.key("v", CTRL)
        else:
            letter = self.rng.choice("zcx")
            self.done.append("Ctrl+" + letter.upper())
            self.key(letter, CTRL)


def main():
    folder = os.path.abspath(sys.argv[1])
    actions = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
    server = pagekit.PageServer(folder)
    driver = pagekit.chromium()
    started = time.time()
    try:
        pagekit.allow_clipboard(driver, server)
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ERRORS})
        driver.get(server.url)
        pagekit.wait_ready(driver)
        storm = Storm(driver, random.Random(seed))
        box_open = False
        for n in range(1, actions + 1):
            storm.act(box_open)
            checked = driver.execute_script(CHECK)
            problems, box_open = checked["problems"], checked["boxOpen"]
            if problems:
                print("== page storm FAILED at action %d of seed %d: %s" % (n, seed, "; ".join(problems)))
                print("   the last actions: " + ", ".join(storm.done[-12:]))
                sys.exit(1)
    finally:
        driver.quit()
        server.stop()
    print("== page storm passed: %d actions of seed %d in %.0f s" % (actions, seed, time.time() - started))


if __name__ == "__main__":
    main()
