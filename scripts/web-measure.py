"""The browser edition's size and speed, measured in headless Chromium with
the page served from 127.0.0.1 (gzip-compressed, as a web server sends it):

  - bytes transferred for the whole page (Resource Timing's transferSize of
    the document and every file it loads);
  - the time from navigation to the first frame painted with the start-up
    sample in the table (the page's own mark, taken in the frame after the
    model has drawn its state);
  - the statistics command at n = 100 in the page: the model's command and
    the page's drawing of its answer.

Prints the figures; fails only when the page is larger than 400 KB, the one
figure that does not depend on the machine's load.

    /usr/bin/python3 scripts/web-measure.py <page folder> [loads]
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import pagekit  # noqa: E402

MAX_BYTES = 400 * 1000


def main():
    folder = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    server = pagekit.PageServer(folder)
    driver = pagekit.chromium()
    try:
        sizes, painted, files = [], [], None
        for _ in range(loads):
            driver.get(server.url)
            pagekit.wait_ready(driver)
            driver.execute_script("return new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")
            sizes.append(driver.execute_script("""
                const entries = [...performance.getEntriesByType('navigation'),
                                 ...performance.getEntriesByType('resource')];
                return entries.reduce((sum, e) => sum + e.transferSize, 0);"""))
            painted.append(driver.execute_script("return window.borvikPage.painted"))
            # The files as the first visit fetched them: later loads go
            # through the page's service worker, which counts no bytes.
            if files is None:
                files = driver.execute_script("""
                    return [...performance.getEntriesByType('navigation'),
                            ...performance.getEntriesByType('resource')].map(
                        e => [e.name.split('/').pop() || 'index.html', e.transferSize,
                              e.decodedBodySize]);""")
        command = driver.execute_script("""
            const page = window.borvikPage;
            page.react(page.model.scroll(100));
            const times = [];
            for (let i = 0; i < 60; ++i) {
                const start = performance.now();
                page.react(page.model.click('ButtonBerechne_Stat'));
                times.push(performance.now() - start);
            }
            times.sort((a, b) => a - b);
            return [page.state.rows.length, times[times.length >> 1], times[times.length - 1]];""")
    finally:
        driver.quit()
        server.stop()

    for name, transferred, decoded in files:
        print("   %-16s %7d bytes transferred, %7d bytes unpacked" % (name, transferred, decoded))
    size = max(sizes)
    print("   page: %d bytes transferred (gzip), goal at most %d" % (size, MAX_BYTES))
    print("   navigation to the first frame with the start-up sample: median %.0f ms, "
          "slowest %.0f ms of %d loads (goal 1000 ms)" % (statistics.median(painted), max(painted), loads))
    print("   the command at n = %d in the page: median %.2f ms, slowest %.2f ms of 60 (goal 2 ms)"
          % tuple(command))
    if size > MAX_BYTES:
        print("   the page is larger than %d bytes" % MAX_BYTES)
        sys.exit(1)


if __name__ == "__main__":
    main()
