"""What the page's tests and measurements share: a local web server on
127.0.0.1 that serves the page's folder (gzip-compressed where the browser
accepts it, as a school's web server does), and headless Chromium driven by
chromedriver with real key, mouse and touch events."""

import atexit
import gzip
import http.server
import io
import os
import shutil
import tempfile
import threading
from functools import partial

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = os.environ.get("BORVIK_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("BORVIK_CHROMEDRIVER", "/usr/bin/chromedriver")


class _Handler(http.server.SimpleHTTPRequestHandler):
    # Text files go out gzip-compressed when the browser asks for it.
    COMPRESSED = (".html", ".css", ".js", ".svg", ".json", ".wasm")

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (not path.endswith(self.COMPRESSED) or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


class PageServer:
    """Serves folder on 127.0.0.1 at a free port until stop()."""

    def __init__(self, folder):
        handler = partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(width=1280, height=900, mobile=False):
    """Headless Chromium with a fresh profile; mobile emulates a tablet's
    touch screen."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    profile = tempfile.mkdtemp(prefix="borvikp-chromium-")
    # Gone when the test program ends, after the browser has quit.
    atexit.register(shutil.rmtree, profile, True)
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                 "--lang=de-DE", "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    if mobile:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 2, "touch": True},
            "userAgent": "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15"
                         " (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(60)
    return driver


def allow_clipboard(driver, server):
    """Lets the page served by server read and write the clipboard, as a
    user's permission does."""
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": server.url.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def wait_ready(driver, timeout=30):
    """Waits until the page has its model and has drawn the start-up state."""
    from selenium.webdriver.support.ui import WebDriverWait
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
