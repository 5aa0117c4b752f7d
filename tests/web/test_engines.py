"""The web page in the two browser engines beside Chromium that a school's
devices run it in: WebKitGTK (the engine of Safari on an iPad or a Mac) and
Firefox ESR, each on a private X display with a window manager, served from
127.0.0.1 (tests/web/engines.py starts them, tests/web/wire.py speaks W3C
WebDriver to them). Each must pass what Chromium passes of the page's rules,
played the same way (tests/web/pageplay.py): the scenario table, the message
box with its focus, paste and undo, and besides the plot's PNG on the X
clipboard and the page opened from a folder. Keys, clicks and pastes are
WebDriver's input actions; text reaches the clipboard as from a user's other
program (xclip), since neither engine lets a script write it without a
user's gesture.

    /usr/bin/python3 tests/web/test_engines.py <page folder> [<screenshot folder> [<test> ...]]

A test is named by its engine's class and the test (WebKitGTK,
Firefox.test_scenarios); the browsers' own output goes to <engine>.log in
the screenshot folder (or a scratch folder).
"""

import os
import signal
import struct
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import pagekit  # noqa: E402
import pageplay  # noqa: E402

PAGE = None
SHOTS = None

# What a WebDriver call may wait for at most: a page's load and a script.
TIMEOUTS = {"pageLoad": 60000, "script": 30000}


def png_size(data):
    """(width, height) of a PNG, or None when data is no PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class EngineTest(pageplay.PagePlayer):
    """The tests, for one engine (a subclass of engines.Engine)."""

    engine = None

    @classmethod
    def setUpClass(cls):
        cls.started = time.monotonic()
        folder = SHOTS or tempfile.mkdtemp(prefix="borvikp-engines-")
        cls.log_path = os.path.join(folder, cls.engine.name + ".log")
        cls.log_file = open(cls.log_path, "w", encoding="utf-8")
        cls.display = cls.browser = cls.clipboard = None
        cls.server = pagekit.PageServer(PAGE)
        try:
            cls.display = engines.Display(cls.log_file)
            cls.clipboard = engines.Clipboard(cls.display.env, cls.log_file)
            cls.browser = cls.engine(cls.display, cls.log_file)
            cls.session = cls.browser.start({"timeouts": TIMEOUTS})
            cls.session.window_size(1280, 900)
        except BaseException:
            cls.stop_all()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.stop_all()
        print("   %s: %.0f s, started and stopped"
              % (cls.engine.name, time.monotonic() - cls.started), file=sys.stderr)

    @classmethod
    def stop_all(cls):
        for part in (cls.clipboard, cls.browser, cls.display):
            if part is not None:
                part.stop()
        cls.server.stop()
        cls.log_file.close()

    def shortDescription(self):
        return None

    def __str__(self):
        # The engine first in every line unittest writes of a test.
        return "%s: %s" % (self.engine.name, self._testMethodName)

    # ---- the page player's input: WebDriver's actions ---------------------

    def js(self, script, *args):
        return self.session.execute(script, *args)

    def open(self, url):
        # A navigation that the page cancels leaves its document in place.
        self.js("window.borvikLeft = true")
        self.session.navigate(url)
        self.assertIsNone(self.js("return window.borvikLeft"), "the page kept %s from opening" % url)
        self.wait_until(lambda: self.js("return document.documentElement.dataset.ready") == "true",
                        "the page's model (log: %s)" % self.log_path, 30)

    def open_page(self):
        self.open(self.server.url)

    def element(self, id_):
        return self.session.find("#" + id_)

    def click(self, id_):
        self.session.click(self.element(id_))

    def click_cell(self, row):
        self.session.click(self.session.find('#StringGrid1 input[data-row="%d"]' % row))

    def press(self, key):
        if isinstance(key, tuple):
            self.session.chord(*key)
        else:
            self.session.keys(key)

    def put_on_clipboard(self, text):
        self.clipboard.put(text)

    # ---- the tests ------------------------------------------------------------

    def test_scenarios(self):
        self.play_scenarios()

    def test_message_is_a_modal_dialog_and_the_focus_returns(self):
        self.check_message_box()

    def test_paste_and_undo(self):
        self.check_paste_and_undo()

    def test_the_core_with_webassembly_exceptions(self):
        """Both engines have WebAssembly's own exceptions: the page runs its
        faster core."""
        self.open_page()
        self.assertEqual(self.js("return window.borvikPage.core"), "webassembly exceptions")

    def test_plot_goes_to_the_clipboard_as_png(self):
        """"Plot ins Clipboard" puts a PNG of the plot's size on the clipboard,
        which another program reads as image/png."""
        self.open_page()
        # Whatever picture the clipboard holds after the click is the page's.
        self.clipboard.put("kein Bild")
        self.click("ButtonBerechne_Stat")
        if SHOTS:
            with open(os.path.join(SHOTS, "engine-%s.png" % self.engine.name), "wb") as f:
                f.write(self.session.screenshot())
        self.click("ButtonClipbrd")
        self.wait_until(lambda: any(line in ("clipboard picture written", "download: boxplot.png")
                                    for line in self.log()), "the picture's clipboard or download")
        self.assertIn("clipboard picture written", self.log())
        plot = self.js("const p = JSON.parse(window.borvikPage.model.state()).plot;"
                       "return [p.width, p.height]")
        self.assertEqual(plot, [150, 477])
        picture = []
        self.wait_until(lambda: picture.append(self.clipboard.read("image/png")) or picture[-1],
                        "image/png on the X clipboard", 10)
        self.assertEqual(png_size(picture[-1]), tuple(plot))

    def test_leaving_the_page_as_the_picture_is_written(self):
        """A page being left finds the picture's clipboard write refused (as
        WebKit refuses one still on its way when a navigation starts); the
        page then offers no download, which would cancel the navigation."""
        self.open_page()
        self.click("ButtonBerechne_Stat")
        # The write takes the picture, then waits; the navigation refuses it.
        self.js("""navigator.clipboard.write = (items) => items[0].getType('image/png')
            .then(() => new Promise((resolve, reject) => {
                window.borvikPicture = true;
                addEventListener('beforeunload', () => setTimeout(() => reject(
                    new DOMException('The page is being left', 'NotAllowedError'))));
            }));""")
        self.click("ButtonClipbrd")
        self.wait_until(lambda: self.js("return window.borvikPicture === true"), "the picture")
        self.assertEqual(self.log(), ["clipboard: 150x477"])
        self.open_page()
        self.assertEqual(self.log(), [])

    def test_a_link_opens_the_same_sample(self):
        """"Link zu diesen Daten" puts the page's address with the sample in
        its fragment on the clipboard, as another program reads it; opened in
        a fresh page, the link fills the table and the count with it."""
        self.open_page()
        self.play({"cell": 1})
        self.play({"paste": "1,5\n2\n-3\n4,25"})
        sample = self.column(1)
        self.assertEqual(sample, ["1,5", "2", "-3", "4,25"])
        self.put_on_clipboard("kein Link")
        self.click("Button_Link")
        link = []
        self.wait_until(lambda: link.append(self.clipboard.read("UTF8_STRING")) or
                        link[-1] not in (None, b"kein Link"), "the link on the X clipboard", 10)
        self.assertEqual(link[-1].decode(), self.server.url + "#daten=1,5;2;-3;4,25")
        self.session.navigate("about:blank")
        self.open(link[-1].decode())
        self.assertEqual(self.column(1), sample)
        self.assertEqual(self.value("Edit_Anzahl"), "4")
        self.assertEqual(self.log(), [])

    def test_opened_from_a_folder(self):
        self.open("file://" + os.path.join(PAGE, "index.html"))
        self.click("ButtonBerechne_Stat")
        self.assertEqual(self.value("Edit_Median"), "5")


class WebKitGTK(EngineTest, unittest.TestCase):
    engine = engines.WebKit
    # WebKitWebDriver hands its keys to the page past GTK's key bindings, and
    # Shift+Insert is a paste through those alone (Ctrl+V is WebKit's own):
    # pressed on the X display, as a user does, it pastes "24" there too.
    scenarios_skipped = {
        "Shift+Insert in the count field pastes the text as it stands":
            "WebKitWebDriver's Shift+Insert does not reach GTK's key bindings, where its paste is",
    }


class Firefox(EngineTest, unittest.TestCase):
    engine = engines.Firefox


def _terminated(signum, frame):
    # Ended from outside (a time-out): as an interrupt, which unittest does
    # not take for a test's failure; the browsers and displays end as Python
    # exits (engines.py).
    raise KeyboardInterrupt("signal %d" % signum)


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        SHOTS = os.path.abspath(sys.argv[2])
        os.makedirs(SHOTS, exist_ok=True)
    signal.signal(signal.SIGTERM, _terminated)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
