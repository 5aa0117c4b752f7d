"""The web page in headless Chromium, served from 127.0.0.1: the scenario
table that the Qt window plays too, messages as modal dialogs with the
window's focus rules, paste, the plot's picture, touch, the page opened from
a folder, its accessibility tree, and its layout on a laptop and a tablet.

    /usr/bin/python3 tests/web/test_page.py <page folder> [<screenshot folder>]
"""

import json
import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagekit  # noqa: E402
import pageplay  # noqa: E402

PAGE = None
SHOTS = None
# axe-core's script (scripts/web.sh installs it, pinned, and names it here).
AXE = os.environ.get("BORVIK_AXE", "")
AXE_SOURCE = open(AXE, encoding="utf-8").read() if AXE and os.path.isfile(AXE) else ""
AXE = AXE if AXE_SOURCE else ""

class PageTest(pageplay.PagePlayer, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = pagekit.PageServer(PAGE)
        cls.driver = pagekit.chromium()
        pagekit.allow_clipboard(cls.driver, cls.server)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    # ---- helpers -----------------------------------------------------------

    def open_page(self):
        self.driver.get(self.server.url)
        pagekit.wait_ready(self.driver)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def element(self, id_):
        return self.driver.find_element(By.ID, id_)

    def cell(self, row):
        return self.driver.find_element(By.CSS_SELECTOR, '#StringGrid1 input[data-row="%d"]' % row)

    # The page player's input: Selenium's element clicks and key actions.

    def click(self, id_):
        self.element(id_).click()

    def click_cell(self, row):
        self.cell(row).click()

    def press(self, key):
        if isinstance(key, tuple):
            modifier, chorded = key
            ActionChains(self.driver).key_down(modifier).send_keys(chorded).key_up(
                modifier).perform()
        else:
            ActionChains(self.driver).send_keys(key).perform()

    def put_on_clipboard(self, text):
        self.js("return navigator.clipboard.writeText(arguments[0])", text)

    # ---- the scenario table ------------------------------------------------

    def test_scenarios(self):
        self.play_scenarios()

    # ---- the tab order ---------------------------------------------------

    def test_tab_goes_in_the_models_order(self):
        """The page starts with the model's start focus; Tab through it from
        the table visits the controls in the model's order of the page, and Enter in the count
        field moves on in the same order."""
        self.open_page()
        state = json.loads(self.js("return window.borvikPage.model.state()"))
        order = state["tabOrder"]
        self.assertEqual(self.focus_name(), state["startFocus"])
        self.cell(1).click()
        seen = [self.focus_name()]
        for _ in order[1:]:
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            self.close_boxes()
            seen.append(self.focus_name())
        self.assertEqual(seen, order)
        self.element("Edit_Anzahl").click()
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.focus_name(), order[order.index("Edit_Anzahl") + 1])
        self.assertEqual(self.log(), [])

    # ---- messages ----------------------------------------------------------

    def test_message_is_a_modal_dialog_and_the_focus_returns(self):
        self.check_message_box()

    # ---- clipboard ----------------------------------------------------------

    def test_plot_goes_to_the_clipboard_as_png(self):
        self.open_page()
        self.element("ButtonBerechne_Stat").click()
        self.element("ButtonClipbrd").click()
        WebDriverWait(self.driver, 10).until(lambda d: any(
            line in ("clipboard picture written", "download: boxplot.png")
            for line in d.execute_script("return window.borvikPage.log")))
        if "clipboard picture written" in self.log():
            types = self.js("""return navigator.clipboard.read().then(
                items => items.flatMap(item => item.types))""")
            self.assertIn("image/png", types)

    def test_paste_and_undo(self):
        self.check_paste_and_undo()

    # ---- touch ---------------------------------------------------------------

    def tap(self, element):
        rect = self.js("arguments[0].scrollIntoView({block: 'center'});"
                       "const r = arguments[0].getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2];", element)
        point = [{"x": rect[0], "y": rect[1]}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def test_touch(self):
        self.open_page()
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        try:
            # A finger's pointer: every control a target of 44 pixels at least.
            WebDriverWait(self.driver, 5).until(
                lambda d: self.js("return matchMedia('(pointer: coarse)').matches"))
            small = self.js("""return [...document.querySelectorAll(
                    '#form1 button, #form1 input')]
                .map(e => [e.id || 'xi ' + e.dataset.row, e.getBoundingClientRect()])
                .filter(([, r]) => r.height < 44)
                .map(([id, r]) => id + ' ' + r.width + 'x' + r.height)""")
            self.assertEqual(small, [])
            self.tap(self.element("ButtonBerechne_Stat"))
            WebDriverWait(self.driver, 5).until(lambda d: d.find_element(
                By.ID, "Edit_Mittelwert").get_attribute("value") != "")
            self.assertEqual(self.element("Edit_Mittelwert").get_attribute("value"), "5,81818181818182")
            self.tap(self.cell(3))
            self.assertEqual(self.js("return document.activeElement.dataset.row"), "3")
            self.assertEqual(self.cell(3).get_attribute("inputmode"), "decimal")
            self.assertEqual(self.element("Edit_Anzahl").get_attribute("inputmode"), "numeric")
            # A tap into the count field selects its text: "12" typed then is
            # the count 12, not "1112".
            self.tap(self.element("Edit_Anzahl"))
            WebDriverWait(self.driver, 5).until(lambda d: self.js(
                "const e = document.activeElement;"
                "return e.id === 'Edit_Anzahl' && e.selectionStart === 0"
                " && e.selectionEnd === e.value.length"))
            self.driver.execute_cdp_cmd("Input.insertText", {"text": "12"})
            self.assertEqual(self.element("Edit_Anzahl").get_attribute("value"), "12")
            self.assertEqual(len(self.column(1)), 12)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    # ---- every browser: the second core, or a word ---------------------------

    def open_with(self, script):
        """Opens the page with script run first in it, as a browser that
        lacks what the script takes away."""
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": script})
        try:
            self.driver.get(self.server.url)
            WebDriverWait(self.driver, 30).until(
                lambda d: self.js("return document.documentElement.dataset.ready"))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": added["identifier"]})

    def test_without_webassembly_exceptions_the_second_core(self):
        """A browser without WebAssembly's own exceptions gets the core with
        emcc's exceptions in JavaScript, which computes the same, faults and
        messages included."""
        self.open_page()
        self.assertEqual(self.js("return window.borvikPage.core"), "webassembly exceptions")
        self.open_with("WebAssembly.validate = () => false;")
        self.assertEqual(self.js("return document.documentElement.dataset.ready"), "true")
        self.assertEqual(self.js("return window.borvikPage.core"), "javascript exceptions")
        self.element("ButtonBerechne_Stat").click()
        self.assertEqual(self.element("Edit_Mittelwert").get_attribute("value"), "5,81818181818182")
        # A conversion fault, thrown in C++ and caught there, in this core too.
        self.element("Edit_Anzahl").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys("#").perform()
        self.assertEqual(self.log(), ["error: '#' ist kein gültiger Integerwert."])
        self.close_boxes()

    def test_a_browser_too_old_gets_a_word(self):
        self.open_with("delete window.HTMLDialogElement;")
        self.assertEqual(self.js("return document.documentElement.dataset.ready"), "too old")
        self.assertIn("Safari ab 15.4", self.element("too_old").text)

    # ---- offline, after one visit -------------------------------------------

    def test_opens_offline_after_one_visit(self):
        """Served from a web server, the page keeps its files: with the server
        gone (the school's wifi dropped) it opens again and computes; a
        changed file on the server reaches the next load while it is there."""
        folder = tempfile.mkdtemp(prefix="borvikp-served-")
        shutil.copytree(PAGE, folder, dirs_exist_ok=True)
        server = pagekit.PageServer(folder)
        try:
            self.driver.get(server.url)
            pagekit.wait_ready(self.driver)
            WebDriverWait(self.driver, 20).until(
                lambda d: self.js("return navigator.serviceWorker.controller !== null"))
            manifest = self.js("return document.querySelector('link[rel=manifest]').href")
            self.assertTrue(manifest.endswith("manifest.json"))
            # An update on the server reaches the next load.
            index = os.path.join(folder, "index.html")
            with open(index, encoding="utf-8") as f:
                page = f.read()
            with open(index, "w", encoding="utf-8") as f:
                f.write(page.replace("<title>", "<title>Neu: "))
            self.driver.get(server.url)
            pagekit.wait_ready(self.driver)
            self.assertTrue(self.driver.title.startswith("Neu: "), self.driver.title)
        finally:
            server.stop()
        self.driver.get(server.url)
        pagekit.wait_ready(self.driver)
        self.assertTrue(self.driver.title.startswith("Neu: "), self.driver.title)
        self.element("ButtonBerechne_Stat").click()
        self.assertEqual(self.element("Edit_Mittelwert").get_attribute("value"), "5,81818181818182")
        self.js("return navigator.serviceWorker.getRegistrations()"
                ".then(rs => Promise.all(rs.map(r => r.unregister())))")
        shutil.rmtree(folder, ignore_errors=True)

    # ---- from a folder (a USB stick) ------------------------------------------

    def test_opened_from_a_folder(self):
        self.driver.get("file://" + os.path.join(PAGE, "index.html"))
        pagekit.wait_ready(self.driver)
        self.element("ButtonBerechne_Stat").click()
        self.assertEqual(self.element("Edit_Median").get_attribute("value"), "5")

    # ---- accessibility --------------------------------------------------------

    def ax_nodes(self):
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        nodes = []
        for node in tree["nodes"]:
            if node.get("ignored"):
                continue
            nodes.append((node.get("role", {}).get("value", ""),
                          node.get("name", {}).get("value", ""), node))
        return nodes

    def test_accessibility_tree(self):
        self.open_page()
        # The plot has its name before the first command too.
        self.assertIn(("image", "Boxplot"), {(role, name) for role, name, _ in self.ax_nodes()})
        self.element("ButtonBerechne_Stat").click()
        time.sleep(0.2)
        nodes = self.ax_nodes()
        roles = {(role, name) for role, name, _ in nodes}
        for expected in [("button", "Berechne die Statistik"), ("button", "Real-Feld erzeugen"),
                         ("button", "Int-Feld erzeugen"), ("button", "Plot ins Clipboard"),
                         ("textbox", "Anzahl"), ("slider", "Anzahl Elemente"),
                         ("textbox", "Σ x[i] <= Prozent"), ("grid", "Daten"),
                         ("textbox", "med ="),
                         ("textbox", "min ="), ("textbox", "IQR ="), ("textbox", "xi, Zeile 1"),
                         ("columnheader", "sortiert"), ("heading", "Statistik")]:
            self.assertIn(expected, roles)
        # Every control that takes the focus has a name.
        for role, name, _ in nodes:
            if role in ("button", "textbox", "slider", "spinbutton"):
                self.assertTrue(name.strip(), "a %s without a name" % role)
        # The grid's rows and cells, with their positions.
        rows = [n for role, _, n in nodes if role == "row"]
        self.assertEqual(len(rows), 12)
        # The plot is an image named as in the window, described by the values
        # drawn on it.
        images = [(name, n.get("description", {}).get("value", ""))
                  for role, name, n in nodes if role == "image"]
        self.assertEqual([name for name, _ in images], ["Boxplot"])
        self.assertTrue(images[0][1].startswith("max = 12,000"), images)
        # The results were announced in the live region.
        status = [n for role, _, n in nodes if role == "status"]
        self.assertEqual(len(status), 1)
        WebDriverWait(self.driver, 5).until(lambda d: d.find_element(By.ID, "Ansage")
                                            .get_attribute("textContent") != "")
        # The values a sighted student sees at a glance, as the window says them.
        self.assertEqual(self.element("Ansage").get_attribute("textContent"),
                         "Ergebnisse berechnet: Mittelwert 5,81818181818182, Median 5, "
                         "Minimum 2, Maximum 12, 1. Quartil 4, 3. Quartil 7")
        # A message is a dialog that is read with its text.
        self.element("Edit_bisProz").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys("0").send_keys(Keys.TAB).perform()
        # An alert dialog, which a screen reader reads with its text as it opens.
        dialogs = [(name, n) for role, name, n in self.ax_nodes() if role == "alertdialog"]
        self.assertEqual(len(dialogs), 1)
        self.assertEqual(dialogs[0][0], "Borvikp")
        description = dialogs[0][1].get("description", {}).get("value", "")
        self.assertEqual(description, "Zahl muss im Bereich [1..99] liegen !")
        self.close_boxes()

    # ---- WCAG 2.1 AA, by axe-core -------------------------------------------

    def axe_violations(self):
        self.js(AXE_SOURCE)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: "tag", values:
                    ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]}})
                .then(r => done(r.violations.map(v => v.id + " (" + v.impact + "): "
                    + v.nodes.map(n => n.target.join(" ")).join(", "))));""")

    @unittest.skipUnless(AXE, "axe-core is not there (scripts/web.sh installs it)")
    def test_axe_finds_nothing(self):
        """No violation of WCAG 2.1 A and AA (and axe's best practices) at
        start, after the command, with a message open, and 320 pixels wide."""
        self.open_page()
        self.assertEqual(self.axe_violations(), [], "start")
        self.element("ButtonBerechne_Stat").click()
        self.assertEqual(self.axe_violations(), [], "after the command")
        self.element("Edit_bisProz").click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys("0").send_keys(Keys.TAB).perform()
        self.assertTrue(self.js("return document.getElementById('message').open"))
        self.assertEqual(self.axe_violations(), [], "a message open")
        self.close_boxes()
        self.driver.set_window_size(320, 800)
        try:
            self.open_page()
            self.assertEqual(self.axe_violations(), [], "320 pixels wide")
        finally:
            self.driver.set_window_size(1280, 900)

    # ---- layout ------------------------------------------------------------------

    def test_the_browsers_font_size(self):
        """The page follows the font size the reader has set in the browser:
        at 24 pixels its text grows by half, and still no value is cut and
        the page is no wider than the screen."""
        self.driver.set_window_size(1366, 768)
        self.driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 24}})
        try:
            self.open_page()
            root = self.js("return getComputedStyle(document.documentElement).fontSize")
            self.assertEqual(root, "22.5px")
            self.element("ButtonBerechne_Stat").click()
            self.assertLessEqual(self.js("return document.documentElement.scrollWidth"),
                                 self.js("return document.documentElement.clientWidth"))
            cut = self.js("""return [...document.querySelectorAll('input.value')]
                .filter(e => e.scrollWidth > e.clientWidth).map(e => e.id)""")
            self.assertEqual(cut, [])
            if SHOTS:
                self.driver.save_screenshot(os.path.join(SHOTS, "page-font-24.png"))
        finally:
            self.driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 16}})
            self.driver.set_window_size(1280, 900)

    def test_nothing_moves_as_the_page_starts(self):
        """The rows the model puts into the table at start move nothing on
        the page: its layout shift, as the browser counts it, is none."""
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "window.shifted = 0; new PerformanceObserver(list => {"
                      " for (const e of list.getEntries()) if (!e.hadRecentInput)"
                      " window.shifted += e.value; })"
                      ".observe({type: 'layout-shift', buffered: true});"})
        try:
            for name, width, height in [("laptop", 1366, 768), ("tablet-portrait", 768, 1024),
                                        ("phone", 390, 844)]:
                with self.subTest(name):
                    self.driver.set_window_size(width, height)
                    self.open_page()
                    self.js("return new Promise(r => setTimeout(r, 300))")
                    self.assertEqual(self.js("return window.shifted"), 0, name)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": added["identifier"]})
            self.driver.set_window_size(1280, 900)

    # The text spacing a reader may set (WCAG 2.1, 1.4.12).
    TEXT_SPACING = """const style = document.createElement('style');
        style.textContent = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
            + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';
        document.head.appendChild(style);"""

    def test_text_spacing(self):
        """With the text spacing a reader may set, no value is cut, the page
        is no wider than the screen, and the plot's label boxes keep their
        widths, clear of its lines."""
        for name, width, height in [("laptop", 1366, 768), ("tablet-portrait", 768, 1024),
                                    ("phone", 390, 844)]:
            with self.subTest(name):
                self.driver.set_window_size(width, height)
                self.open_page()
                self.element("ButtonBerechne_Stat").click()
                # The labels' widths, as their white boxes are drawn from them.
                labels = "return [...document.querySelectorAll('#Image1 text')]" \
                         ".map(t => Math.ceil(t.getComputedTextLength()))"
                before = self.js(labels)
                self.assertEqual(len(before), 5)
                self.js(self.TEXT_SPACING)
                cut = self.js("""return [...document.querySelectorAll('input.value')]
                    .filter(e => e.scrollWidth > e.clientWidth).map(e => e.id)""")
                self.assertEqual(cut, [], name)
                self.assertLessEqual(self.js("return document.documentElement.scrollWidth"),
                                     self.js("return document.documentElement.clientWidth"), name)
                self.assertEqual(self.js(labels), before, name)
        self.driver.set_window_size(1280, 900)

    def test_layout_fits(self):
        for name, width, height in [("laptop", 1366, 768), ("tablet-landscape", 1024, 768),
                                    ("tablet-portrait", 768, 1024), ("phone", 390, 844),
                                    ("narrow", 320, 800)]:
            with self.subTest(name):
                self.driver.set_window_size(width, height)
                self.open_page()
                # Every control is a target of at least 24 by 24 pixels.
                small = self.js("""return [...document.querySelectorAll(
                        '#form1 button, #form1 input')]
                    .map(e => [e.id || 'xi ' + e.dataset.row, e.getBoundingClientRect()])
                    .filter(([, r]) => r.width < 24 || r.height < 24)
                    .map(([id, r]) => id + ' ' + r.width + 'x' + r.height)""")
                self.assertEqual(small, [])
                # The page opens at its top, though the focus is on the command.
                self.assertEqual(self.js("return window.scrollY"), 0)
                # On a tablet, either way round, the command is in sight.
                if name.startswith("tablet"):
                    bottom = self.js("return document.getElementById('ButtonBerechne_Stat')"
                                     ".getBoundingClientRect().bottom")
                    self.assertLessEqual(bottom, self.js("return window.innerHeight"), name)
                self.assertEqual(self.focus_name(), "ButtonBerechne_Stat")
                self.element("ButtonBerechne_Stat").click()
                # Every result shows its whole text.
                cut = self.js("""return [...document.querySelectorAll('input.value')]
                    .filter(e => e.scrollWidth > e.clientWidth).map(e => e.id)""")
                self.assertEqual(cut, [], name)
                inner = self.js("return document.documentElement.clientWidth")
                scroll = self.js("return document.documentElement.scrollWidth")
                self.assertLessEqual(scroll, inner, "the page is wider than the screen")
                if SHOTS:
                    height_all = self.js("return document.documentElement.scrollHeight")
                    self.driver.set_window_size(width, max(height, height_all + 100))
                    self.js("window.scrollTo(0, 0)")
                    self.driver.save_screenshot(os.path.join(SHOTS, "page-%s.png" % name))
        self.driver.set_window_size(1280, 900)


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        SHOTS = os.path.abspath(sys.argv[2])
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
