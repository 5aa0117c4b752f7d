"""What a lesson needs around the numbers, on the page in headless Chromium:
a link that carries the sample to a fresh page (and what a damaged one
says), the results copied as two columns, each order measure's way as its
field's description, and the printed page: one A4 sheet with every row,
the results and the plot.

    /usr/bin/python3 tests/web/test_lesson.py <page folder> [<output folder>]

With an output folder, the printed page is kept there as print-24.pdf.
"""

import base64
import os
import re
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagekit  # noqa: E402

PAGE = None
OUTPUT = None
# 24 marks with quarters, in the order a teacher types them.
MARKS = ["2,25", "3", "1,75", "4", "2,5", "5", "3,25", "1", "2", "6", "3,5", "2,75",
         "4,25", "1,5", "3", "2", "4,5", "5,25", "2,5", "3,75", "1,25", "4", "3", "2,25"]


class LessonTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = pagekit.PageServer(PAGE)
        cls.driver = pagekit.chromium()
        pagekit.allow_clipboard(cls.driver, cls.server)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def open_page(self, fragment=""):
        # A page of its own: a new fragment alone would not load it again.
        self.driver.get("about:blank")
        self.driver.get(self.server.url + fragment)
        pagekit.wait_ready(self.driver)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click(self, id_):
        self.driver.find_element(By.ID, id_).click()

    def column(self):
        return self.js("return [...document.querySelectorAll('#StringGrid1 td.xi input')]"
                       ".map(i => i.value)")

    def log(self):
        return self.js("return window.borvikPage.log.slice()")

    def clipboard(self):
        return self.js("return navigator.clipboard.readText()")

    def paste_marks(self):
        """The marks pasted onto the table as a column, as a teacher does."""
        self.js("return navigator.clipboard.writeText(arguments[0])", "\n".join(MARKS))
        self.driver.find_element(By.CSS_SELECTOR, '#StringGrid1 input[data-row="1"]').click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("v").key_up(
            Keys.CONTROL).perform()
        self.assertEqual(self.column(), MARKS)

    # ---- the link ----------------------------------------------------------

    def test_a_link_opens_the_same_sample_in_a_fresh_page(self):
        self.open_page()
        self.paste_marks()
        self.click("Button_Link")
        link = self.clipboard()
        self.assertEqual(link, self.server.url + "#daten=" + ";".join(MARKS))
        # A screen reader hears that the link is there.
        for _ in range(50):
            if self.js("return document.getElementById('Ansage').textContent"):
                break
            self.js("return new Promise(r => setTimeout(r, 20))")
        self.assertEqual(self.js("return document.getElementById('Ansage').textContent"),
                         "Link zu diesen Daten kopiert")
        self.driver.get("about:blank")
        self.driver.get(link)
        pagekit.wait_ready(self.driver)
        self.assertEqual(self.column(), MARKS)
        self.assertEqual(self.js("return document.getElementById('Edit_Anzahl').value"), "24")
        self.assertEqual(self.log(), [])
        # Taken as a paste: Ctrl+Z on the table brings the start-up sample back.
        self.driver.find_element(By.CSS_SELECTOR, '#StringGrid1 input[data-row="1"]').click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(
            Keys.CONTROL).perform()
        self.assertEqual(len(self.column()), 11)

    def test_a_damaged_or_foreign_link_says_what_is_wrong(self):
        start = None
        for fragment, message in (
                ("#daten=1;zwei;3", "Der Link ist beschädigt: Wert 2 („zwei“) ist keine Zahl."),
                ("#daten=1;2", "Der Link enthält 2 Werte; es müssen 3 bis 100 sein."),
                ("#kapitel-3", "Der Link enthält keine Daten für dieses Programm.")):
            with self.subTest(fragment):
                self.open_page(fragment)
                self.assertEqual(self.log(), ["message: " + message])
                self.assertTrue(self.js("return document.getElementById('message').open"))
                self.assertEqual(self.js("return document.getElementById('message_text')"
                                         ".textContent"), message)
                self.click("message_ok")
                if start is None:
                    self.open_page()
                    start = self.column()
                    self.open_page(fragment)
                    self.click("message_ok")
                self.assertEqual(self.column(), start)

    def test_a_new_fragment_keeps_what_was_typed_for_the_undo(self):
        self.open_page()
        cell = self.driver.find_element(By.CSS_SELECTOR, '#StringGrid1 input[data-row="2"]')
        cell.click()
        ActionChains(self.driver).send_keys("8,5", Keys.ENTER).perform()
        typed = self.column()
        self.js("location.hash = arguments[0]", "daten=1;2;3")
        self.driver.implicitly_wait(0)
        for _ in range(50):
            if self.column() == ["1", "2", "3"]:
                break
            self.js("return new Promise(r => setTimeout(r, 20))")
        self.assertEqual(self.column(), ["1", "2", "3"])
        self.driver.find_element(By.CSS_SELECTOR, '#StringGrid1 input[data-row="1"]').click()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(
            Keys.CONTROL).perform()
        self.assertEqual(self.column(), typed)

    # ---- the results copied ------------------------------------------------

    def test_results_copied_as_caption_tab_value(self):
        self.open_page()
        self.click("ButtonBerechne_Stat")
        self.click("Button_Ergebnisse")
        lines = self.clipboard().split("\n")
        self.assertEqual(lines[-1], "")
        rows = [line.split("\t") for line in lines[:-1]]
        self.assertEqual(len(rows), 13)
        self.assertTrue(all(len(row) == 2 for row in rows), rows)
        fields = ["Edit_Min", "Edit_Max", "Edit_Range", "Edit_Modalwert", "Edit_Median",
                  "Edit_Mittelwert", "Edit_Varianz2", "Edit_Standardabweichung2",
                  "Edit_Perzentil", "Edit_Q1", "Edit_Q3", "Edit_IQR", "Edit_ZuZo"]
        shown = [self.js("return document.getElementById(arguments[0]).value", f) for f in fields]
        self.assertEqual([row[1] for row in rows], shown)
        self.assertEqual(rows[0][0], "Minimum")
        self.assertEqual(rows[8][0], "Perzentil 60 %")

    # ---- each result's way --------------------------------------------------

    def description(self, field):
        node = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "backendNodeId": self.driver.execute_cdp_cmd("DOM.describeNode", {
                "objectId": self.driver.execute_cdp_cmd("Runtime.evaluate", {
                    "expression": "document.getElementById(%r)" % field})["result"]["objectId"]
            })["node"]["backendNodeId"],
            "fetchRelatives": False})["nodes"][0]
        return node.get("description", {}).get("value", "")

    def test_each_order_measure_describes_its_way(self):
        self.open_page()
        self.assertEqual(self.description("Edit_Median"), "")
        self.click("ButtonBerechne_Stat")
        ways = {
            "Edit_Median": "Median: x₆ = 5, der mittlere von 11 Werten",
            "Edit_Q1": "1. Quartil: Median der unteren Hälfte x₁ … x₅ = x₃ = 4",
            "Edit_Perzentil": "Perzentil 60 %: 0,6 · 11 = 6,6 → x₇ = 6",
        }
        for field, way in ways.items():
            with self.subTest(field):
                self.assertEqual(self.description(field), way)
                self.assertEqual(self.js("return document.getElementById(arguments[0]).title",
                                         field).split("\n")[1], way)
        self.assertEqual(self.description("Edit_Mittelwert"), "")

    # ---- the printed page ---------------------------------------------------

    def test_the_printed_page_is_one_a4_sheet_with_everything(self):
        self.open_page("#daten=" + ";".join(MARKS))
        self.click("ButtonBerechne_Stat")
        # The table as the command left it, every row.
        table = self.column()
        self.assertEqual(len(table), 24)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            printed = self.js("""
                const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
                const rows = [...document.querySelectorAll('#print_data tbody tr')]
                    .map(r => [...r.cells].map(c => c.textContent));
                return {rows, table: shown('StringGrid1_frame'), slider: shown('ScrollBar1'),
                        buttons: [...document.querySelectorAll('button')].some(
                            b => getComputedStyle(b).display !== 'none' && !b.closest('dialog')),
                        plot: shown('Image1'), results: shown('GroupBox_Statistik')};""")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.assertEqual([row[1] for row in printed["rows"]], table)
        self.assertEqual([row[0] for row in printed["rows"]], [str(n) for n in range(1, 25)])
        self.assertFalse(printed["table"] or printed["slider"] or printed["buttons"], printed)
        self.assertTrue(printed["plot"] and printed["results"], printed)
        for count in (24, 100):
            with self.subTest(count=count):
                if count == 100:
                    self.open_page("#daten=" + ";".join(str(n) for n in range(1, 101)))
                    self.click("ButtonBerechne_Stat")
                pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                    "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})["data"])
                pages = len(re.findall(rb"/Type\s*/Page\b(?!s)", pdf))
                self.assertEqual(pages, 1)
                if OUTPUT:
                    with open(os.path.join(OUTPUT, "print-%d.pdf" % count), "wb") as f:
                        f.write(pdf)


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        OUTPUT = os.path.abspath(sys.argv[2])
        os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"])
