"""A small W3C WebDriver client, Python's standard library only, for the
page's tests in WebKitGTK and Firefox: the same few calls over two wires.

- Http: W3C WebDriver over HTTP, as WebKitWebDriver speaks it.
- Marionette: Firefox's own protocol on a TCP socket, messages
  "<length>:<json>", each command [0, id, name, parameters] answered by
  [1, id, error, result]. Its commands are WebDriver's under the prefix
  "WebDriver:", which is why one Session serves both (Debian has no
  geckodriver to translate them to HTTP).

A Session has the calls the tests use: navigate, execute, find, click (a
pointer action at the element's middle), perform (input actions), keys,
chord, screenshot, window_size, quit. Every call waits a minute at most for
its answer; an error of the browser raises WireError with its W3C error
code and message.
"""

import base64
import json
import socket
import urllib.error
import urllib.request


class WireError(Exception):
    def __init__(self, code, message):
        super().__init__("%s: %s" % (code, message))
        self.code = code


class Http:
    """W3C WebDriver over HTTP at url (WebKitWebDriver)."""

    def __init__(self, url, timeout=60):
        self.url = url.rstrip("/")
        self.timeout = timeout

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=self.timeout) as response:
                answer = json.loads(response.read() or b"{}")
        except urllib.error.HTTPError as e:
            answer = json.loads(e.read() or b"{}")
            value = answer.get("value", {})
            raise WireError(value.get("error", str(e.code)), value.get("message", "")) from None
        return answer.get("value")

    def new_session(self, capabilities):
        value = self.call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = "/session/" + value["sessionId"]
        return value["capabilities"]

    # The W3C commands, by Marionette's names, as HTTP requests.
    ROUTES = {
        "Navigate": ("POST", "/url"),
        "ExecuteScript": ("POST", "/execute/sync"),
        "FindElement": ("POST", "/element"),
        "PerformActions": ("POST", "/actions"),
        "ReleaseActions": ("DELETE", "/actions"),
        "TakeScreenshot": ("GET", "/screenshot"),
        "SetWindowRect": ("POST", "/window/rect"),
        "DeleteSession": ("DELETE", ""),
    }

    def command(self, name, parameters):
        method, path = self.ROUTES[name]
        return self.call(method, self.session + path, None if method != "POST" else parameters)

    def close(self):
        pass


class Marionette:
    """Firefox's Marionette on 127.0.0.1:port."""

    def __init__(self, port, timeout=60):
        self.timeout = timeout
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.buffer = b""
        self.next_id = 0
        hello = self.receive()
        if hello.get("marionetteProtocol") != 3:
            raise WireError("protocol", "Marionette protocol %r" % hello)

    def receive(self):
        while True:
            length, colon, rest = self.buffer.partition(b":")
            if colon and len(rest) >= int(length):
                self.buffer = rest[int(length):]
                return json.loads(rest[:int(length)])
            self.read_more()

    def read_more(self):
        chunk = self.socket.recv(1 << 16)
        if not chunk:
            raise WireError("disconnected", "Marionette closed the connection")
        self.buffer += chunk

    def send(self, name, parameters):
        self.next_id += 1
        body = json.dumps([0, self.next_id, name, parameters]).encode()
        self.socket.sendall(b"%d:" % len(body) + body)
        while True:
            kind, id_, error, result = self.receive()
            if kind == 1 and id_ == self.next_id:
                break
        if error:
            raise WireError(error.get("error", "error"), error.get("message", ""))
        return result

    def new_session(self, capabilities):
        value = self.send("WebDriver:NewSession", {"capabilities": {"alwaysMatch": capabilities}})
        return value["capabilities"]

    def command(self, name, parameters):
        result = self.send("WebDriver:" + name, parameters)
        # Marionette wraps every result but NewSession's in {"value": ...};
        # a command without one answers an empty object.
        return result.get("value") if isinstance(result, dict) else result

    def close(self):
        self.socket.close()


class Session:
    """One browser session over a wire (Http or Marionette)."""

    def __init__(self, wire, capabilities):
        self.wire = wire
        self.capabilities = wire.new_session(capabilities)

    def navigate(self, url):
        self.wire.command("Navigate", {"url": url})

    def execute(self, script, *args):
        return self.wire.command("ExecuteScript", {"script": script, "args": list(args)})

    def find(self, css):
        """The element reference of the first element that matches css."""
        return self.wire.command("FindElement", {"using": "css selector", "value": css})

    def perform(self, *sources):
        self.wire.command("PerformActions", {"actions": list(sources)})
        self.wire.command("ReleaseActions", {})

    def keys(self, *keys):
        """Each key pressed and released in turn."""
        actions = []
        for key in keys:
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.perform({"type": "key", "id": "keyboard", "actions": actions})

    def chord(self, modifier, key):
        """key pressed while modifier is held."""
        self.perform({"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": modifier}, {"type": "keyDown", "value": key},
            {"type": "keyUp", "value": key}, {"type": "keyUp", "value": modifier}]})

    def click(self, element):
        """A mouse's press and release at the element's middle, after the page
        has scrolled it into sight, as a user's click."""
        self.execute("arguments[0].scrollIntoView({block: 'nearest'})", element)
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [
                          {"type": "pointerMove", "origin": element, "x": 0, "y": 0, "duration": 0},
                          {"type": "pointerDown", "button": 0},
                          {"type": "pointerUp", "button": 0}]})

    def screenshot(self):
        """The viewport as PNG bytes."""
        return base64.b64decode(self.wire.command("TakeScreenshot", {}))

    def window_size(self, width, height):
        self.wire.command("SetWindowRect", {"width": width, "height": height})

    def quit(self):
        try:
            self.wire.command("DeleteSession", {})
        finally:
            self.wire.close()
