#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium plays the page from a
local server and the results are held against the native headless player's.

  browser_test.py BUILD_WEB NATIVE_PLAYER GAME_DIR OTHER_GAME_DIR WALKTHROUGH

The browser is driven through the DevTools protocol on a pipe, which reads
the page as it is once its run has ended, whatever that took.

- The walkthrough, with a fixed seed: the printer transcript in the page
  equals the native player's byte for byte, the canvas at the end
  (vexalScreenPng) its final screenshot pixel for pixel, the screen
  reader's rows and status line the native text mode's, and the page says
  it has ended.
- A game saved in one page load is restored in the next: the second
  load's transcript equals that of a native run restoring the same save,
  and a browser that never saved cannot restore it.
- Resume: a walkthrough cut by the end of its script in one load (with
  ?autosave=1) and resumed in the next (?resume=1) gives, the two
  transcripts put together, the whole walkthrough's; the game's end spends
  the snapshot, and a damaged one is refused with one line and the game
  starts afresh.
- Undo: a walkthrough with \\undo and \\redo lines gives the native
  player's transcript and the plain walkthrough's final screen.
- Files of a game chosen with the file input, on a page without a game of
  its own, and another game's dropped on the page while the demo is played:
  each is played after one reload (waited for on the page's navigation and
  load events), with the native player's transcript; files that are not a
  whole game are refused where they were given.
- A person's play in real time: Enter answers the title, Tab stays with the
  game and Escape then Tab (or Shift+Tab) moves the focus out, a command
  typed on the canvas is played, Ctrl+Z undoes it and Ctrl+Y redoes it,
  dropping the keys typed ahead of them and playing those typed after, a
  reload asks whether to resume and Y goes on where the page was left, F3
  recalls a line and the browser does not see it, a click on the menu gives
  its word, and QUIT ends the run.
"""
import base64
import functools
import json
import http.server
import os
import pathlib
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SEED = '4242'
# Where the walkthrough is cut for the resume: past a save and a restore.
RESUME_CUT = 20
RESUME_FILE = '/persist/saves/demo/resume.vexal-snapshot'
GAME_FILES = ('VEXAL1', 'VEXAL2', 'VEXAL3', 'vexal4', 'DISK1.PIX', 'DISK2.PIX')
TIMEOUT_S = 300
# A command the browser does not answer in this time has been lost.
CALL_TIMEOUT_S = 10

failures = []


def check(condition, what):
    print(('ok: ' if condition else 'FAILED: ') + what, flush=True)
    if not condition:
        failures.append(what)


def png_pixels(data):
    """The RGB pixels of an 8-bit, non-interlaced PNG, with its size."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, palette = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            idat += body
    assert depth == 8 and interlace == 0, 'an 8-bit, non-interlaced PNG'
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    pixels = []
    at = 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 255
        for x in range(width):
            pixel = line[x * channels:(x + 1) * channels]
            if colour == 3:
                pixels.append(palette[pixel[0]])
            elif colour in (0, 4):
                pixels.append((pixel[0],) * 3)
            else:
                pixels.append(tuple(pixel[:3]))
        previous = line
    return width, height, pixels


class Server:
    """build-web/ on 127.0.0.1 at a free port, and the test's own files under /test/."""

    def __init__(self, root, extra):
        extra = pathlib.Path(extra)

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                if path.startswith('/test/'):
                    return str(extra / path[len('/test/'):].split('?')[0])
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                                     functools.partial(Handler, directory=str(root)))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium, driven through the DevTools protocol on a pipe."""

    def __init__(self, profile):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        # The browser reads commands on its descriptor 3 and answers on 4;
        # the pipes' ends are moved there in the child, past both numbers.
        def pipes():
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            ['chromium', '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--remote-debugging-pipe',
             '--user-data-dir=' + str(profile), 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=pipes)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b''
        self.next_id = 0
        # The page's events (Page.enable), in the order they came.
        self.events = []
        self.attach()

    def attach(self):
        """Talks to the page from now on, in a session of its own."""
        self.session = None
        targets = self.call('Target.getTargets')['targetInfos']
        page = next(target for target in targets if target['type'] == 'page')
        self.session = self.call('Target.attachToTarget', targetId=page['targetId'], flatten=True)['sessionId']
        self.call('Page.enable')

    def read_message(self, seconds, what):
        """The next message from the browser; an event is kept in `events`."""
        while b'\0' not in self.buffer:
            if not select.select([self.from_browser], [], [], max(seconds, 0))[0]:
                raise TimeoutError(what + ': no answer from the browser in %g s' % seconds)
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError('the browser has gone')
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b'\0', 1)
        message = json.loads(message)
        if 'method' in message and message.get('sessionId') == self.session:
            self.events.append(message)
        return message

    def call(self, method, timeout=CALL_TIMEOUT_S, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if self.session:
            message['sessionId'] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b'\0')
        while True:
            reply = self.read_message(timeout, method)
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError(method + ': ' + reply['error']['message'])
                return reply['result']

    def wait_event(self, since, method, test=lambda params: True, seconds=TIMEOUT_S):
        """The first event `method` at `since` or after in `events` whose
        params pass `test`, waiting for it up to `seconds`; None if none."""
        deadline = time.monotonic() + seconds
        at = since
        while True:
            for event in self.events[at:]:
                if event['method'] == method and test(event.get('params', {})):
                    return event
            at = len(self.events)
            if time.monotonic() >= deadline:
                return None
            try:
                self.read_message(deadline - time.monotonic(), method)
            except TimeoutError:
                return None

    def main_frame_navigations(self, since):
        return [event['params']['frame']['url'] for event in self.events[since:]
                if event['method'] == 'Page.frameNavigated' and not event['params']['frame'].get('parentId')]

    def until(self, condition, seconds=TIMEOUT_S):
        """Whether the page's `condition` (an expression) comes true within
        `seconds`: the page looks at each change of its document, so the
        answer comes as soon as it is true."""
        expression = ('new Promise(resolve => {'
                      '  const met = () => { try { return Boolean(%s); } catch (error) { return false; } };'
                      '  if (met()) return resolve(true);'
                      '  const look = () => { if (met()) { observer.disconnect(); clearInterval(timer); resolve(true); } };'
                      '  const observer = new MutationObserver(look);'
                      '  observer.observe(document, {subtree: true, childList: true, characterData: true,'
                      '                              attributes: true});'
                      '  const timer = setInterval(look, 250);'
                      '  setTimeout(() => { observer.disconnect(); clearInterval(timer); resolve(met()); }, %d);'
                      '})' % (condition, seconds * 1000))
        try:
            result = self.call('Runtime.evaluate', timeout=seconds + CALL_TIMEOUT_S, expression=expression,
                               awaitPromise=True, returnByValue=True)['result']
        except (RuntimeError, TimeoutError) as error:
            # The page went away (a navigation) or stopped answering.
            print('note: %s: %s' % (condition, error), flush=True)
            return False
        return bool(result.get('value'))

    def evaluate(self, expression):
        # A page that navigates may move to a new renderer and leave the
        # session unanswered: the page is found again and asked again.
        for attempt in range(3):
            try:
                result = self.call('Runtime.evaluate', expression=expression, returnByValue=True)['result']
                return result.get('value')
            except TimeoutError:
                if attempt == 2:
                    raise
                self.attach()
        return None

    def play(self, url):
        """Loads `url` and waits until the page says its run has ended."""
        self.call('Page.navigate', url=url)
        return self.wait_for("document.title == 'Vexal: ended'", TIMEOUT_S)

    # The keys whose default the browser acts on by their key code.
    KEY_CODES = {'Tab': 9, 'Escape': 27}

    def key(self, key, text=None, modifiers=0):
        down = {'type': 'keyDown', 'key': key, 'modifiers': modifiers}
        if text:
            down['text'] = text
        if key in self.KEY_CODES:
            down['windowsVirtualKeyCode'] = self.KEY_CODES[key]
            down['code'] = key
        self.call('Input.dispatchKeyEvent', **down)
        self.call('Input.dispatchKeyEvent', type='keyUp', key=key, modifiers=modifiers)

    def type_line(self, line):
        for character in line:
            self.key(character, character)
        self.key('Enter')

    def click_screen(self, x, y):
        """A click of the left button on screen pixel (x, y) of the canvas."""
        box = self.evaluate("(b => [b.left, b.top, b.width, b.height])"
                            "(document.getElementById('screen').getBoundingClientRect())")
        page_x, page_y = box[0] + (x + 0.5) * box[2] / 640, box[1] + (y + 0.5) * box[3] / 350
        self.call('Input.dispatchMouseEvent', type='mouseMoved', x=page_x, y=page_y)
        time.sleep(0.2)
        for kind, buttons in (('mousePressed', 1), ('mouseReleased', 0)):
            self.call('Input.dispatchMouseEvent', type=kind, x=page_x, y=page_y, button='left', buttons=buttons,
                      clickCount=1)
            time.sleep(0.1)

    def rows(self):
        return self.evaluate("Array.from(document.querySelectorAll('#game-text p'), p => p.textContent)")

    def wait_for(self, expression, seconds=10):
        """Whether `expression` comes true within `seconds`; a page that
        navigates meanwhile is asked again."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return True
            except (RuntimeError, TimeoutError):
                pass
            time.sleep(0.1)
        return False

    def transcript(self):
        text = self.evaluate("document.getElementById('transcript')?.textContent")
        return text.encode('latin-1') if text is not None else None

    def close(self):
        self.process.kill()
        self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)


def native(player, game, keys, out, save_dir, *extra):
    subprocess.run([player, '--game', game, '--keys', keys, '--seed', SEED, '--save-dir', str(save_dir)] +
                   list(extra), stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL, timeout=TIMEOUT_S,
                   check=True)


def main():
    # The browser takes the files it is given to choose or drop by their
    # whole paths only.
    build_web, player, game, other_game, walkthrough = (str(pathlib.Path(arg).resolve()) for arg in sys.argv[1:6])
    work = pathlib.Path(tempfile.mkdtemp(prefix='vexal-web-test-'))
    try:
        for name in ('save_game.keys', 'restore_game.keys'):
            shutil.copy(HERE / name, work / name)
        shutil.copy(walkthrough, work / 'walkthrough.keys')
        lines = (work / 'walkthrough.keys').read_bytes().splitlines(keepends=True)
        (work / 'first.keys').write_bytes(b''.join(lines[:RESUME_CUT]))
        (work / 'second.keys').write_bytes(b''.join(lines[RESUME_CUT:]))
        # The walkthrough with a command played and taken back, twice, and
        # one taken back and given again.
        (work / 'undo.keys').write_bytes(b''.join(lines[:3] + [b'inventory\n', b'\\undo\n'] + lines[3:RESUME_CUT] +
                                                   [b'wait\n', b'score\n', b'\\undo\n', b'\\undo\n'] +
                                                   [lines[RESUME_CUT], b'\\undo\n', b'\\redo\n'] +
                                                   lines[RESUME_CUT + 1:]))
        server = Server(build_web, work)
        try:
            run_tests(server, player, game, other_game, work)
        finally:
            server.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print('%d checks failed' % len(failures))
        return 1
    print('all checks passed')
    return 0


def run_tests(server, player, game, other_game, work):
    # The walkthrough, natively: transcript, final screen and the text as text.
    native(player, game, str(work / 'walkthrough.keys'), subprocess.DEVNULL, work / 'native-saves',
           '--printer', str(work / 'printer.txt'), '--screenshot', str(work / 'final.png'))
    with open(work / 'text.txt', 'wb') as text:
        native(player, game, str(work / 'walkthrough.keys'), text, work / 'native-text-saves', '--text',
               '--printer', str(work / 'text-printer.txt'))
    # A game saved, and restored by the next run.
    native_saves = work / 'native-restore-saves'
    native(player, game, str(work / 'save_game.keys'), subprocess.DEVNULL, native_saves,
           '--printer', str(work / 'saved.txt'))
    native(player, game, str(work / 'restore_game.keys'), subprocess.DEVNULL, native_saves,
           '--printer', str(work / 'restored.txt'))
    restored = (work / 'restored.txt').read_bytes()

    # After the walkthrough, in its save folder, as the page plays it after
    # the walkthrough's (its save over the walkthrough's asks first).
    native(player, game, str(work / 'undo.keys'), subprocess.DEVNULL, work / 'native-saves',
           '--printer', str(work / 'undo.txt'))

    # The other game, which reads no keys.
    (work / 'nothing.keys').write_bytes(b'')
    native(player, other_game, str(work / 'nothing.keys'), subprocess.DEVNULL, work / 'native-other-saves',
           '--printer', str(work / 'other.txt'))

    browser = Browser(work / 'profile-walkthrough')
    try:
        play_walkthrough(browser, server.url, work)
        play_undone(browser, server.url, work)
    finally:
        browser.close()
    browser = Browser(work / 'profile')
    try:
        browser.play(server.url + 'vexal.html?keys=test/save_game.keys&seed=' + SEED)
        check(browser.transcript() == (work / 'saved.txt').read_bytes(), 'the first load saves the game')
        browser.play(server.url + 'vexal.html?keys=test/restore_game.keys&seed=' + SEED)
        check(browser.transcript() == restored, 'the next load restores it, as the native player does')
    finally:
        browser.close()
    resuming = Browser(work / 'profile-resume')
    try:
        play_resumed(resuming, server.url, work)
    finally:
        resuming.close()
    person = Browser(work / 'profile-person')
    try:
        play_as_a_person(person, server.url)
    finally:
        person.close()
    chosen = Browser(work / 'profile-chosen')
    try:
        play_chosen(chosen, server.url, work, game)
        play_dropped(chosen, server.url, work, other_game)
    finally:
        chosen.close()
    fresh = Browser(work / 'profile-fresh')
    try:
        fresh.play(server.url + 'vexal.html?keys=test/restore_game.keys&seed=' + SEED)
        check(fresh.transcript() != restored, 'a browser that never saved the game cannot restore it')
    finally:
        fresh.close()


def page_message(browser):
    """What the page's bar says, for a failure's message."""
    try:
        return repr(browser.evaluate("document.getElementById('message').textContent"))
    except (RuntimeError, TimeoutError) as error:
        return 'nothing: ' + str(error)


def reload_with_files(browser, give_files, what, answer_keys=False):
    """Gives the page files as `give_files` does and waits for the one
    reload that plays them and for the end of their game, with Enter for
    each wait for a key if `answer_keys`. Whether it ended."""
    since = len(browser.events)
    give_files()
    navigated = browser.wait_event(since, 'Page.frameNavigated',
                                   lambda params: not params['frame'].get('parentId') and
                                   'game=chosen' in params['frame']['url'])
    if not navigated:
        check(False, 'the page reloads within %d s to play the files %s (it says %s)' %
              (TIMEOUT_S, what, page_message(browser)))
        return False
    loaded = browser.wait_event(browser.events.index(navigated), 'Page.loadEventFired')
    ended = False
    deadline = time.monotonic() + TIMEOUT_S
    while loaded and not ended and time.monotonic() < deadline:
        ended = browser.until("document.title == 'Vexal: ended'", 2 if answer_keys else TIMEOUT_S)
        if answer_keys and not ended:
            browser.key('Enter')
    check(ended, 'the files %s are played to the end within %d s (the page says %s)' %
          (what, TIMEOUT_S, page_message(browser)))
    check(len(browser.main_frame_navigations(since)) == 1,
          'the page reloads once for the files %s: %r' % (what, browser.main_frame_navigations(since)))
    return ended


def play_chosen(browser, url, work, game):
    """The game's files chosen with the file input, on a page that has no
    game of its own: the reload plays them, here to the walkthrough's end."""
    browser.call('Page.navigate', url=url + 'vexal.html?game=test/absent&keys=test/walkthrough.keys&seed=' + SEED)
    check(browser.until("document.getElementById('message').textContent.startsWith('Cannot start the game')", 60),
          'a page without its game says so')
    files = [str(pathlib.Path(game) / name) for name in GAME_FILES]

    def choose(chosen=files):
        document = browser.call('DOM.getDocument')['root']['nodeId']
        node = browser.call('DOM.querySelector', nodeId=document, selector='#files')['nodeId']
        browser.call('DOM.setFileInputFiles', files=chosen, nodeId=node)

    # Files that are not a whole game: the page says what is missing and stays.
    since = len(browser.events)
    choose(files[-2:])
    check(browser.until("document.getElementById('message').textContent.startsWith("
                        "'Cannot play these files: VEXAL1, VEXAL2, VEXAL3, vexal4 missing.')", 60) and
          not browser.main_frame_navigations(since), 'files that are not a whole game are not played')
    if reload_with_files(browser, choose, 'chosen'):
        check(browser.transcript() == (work / 'printer.txt').read_bytes(),
              'the chosen game plays the walkthrough as the native player does, byte for byte')


def play_dropped(browser, url, work, other_game):
    """Another game's files dropped on a page where a person plays the demo:
    the reload plays them instead, Enter answering its title and <MORE>."""
    browser.call('Page.navigate', url=url + 'vexal.html?printer=1')
    check(browser.until("document.getElementById('message').textContent == 'Click the screen or press a key to play.'",
                        60), 'the demo starts')
    files = [str(pathlib.Path(other_game) / name) for name in GAME_FILES
             if (pathlib.Path(other_game) / name).exists()]

    def drop():
        data = {'items': [], 'files': files, 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            browser.call('Input.dispatchDragEvent', type=kind, x=300, y=300, data=data)

    if reload_with_files(browser, drop, 'dropped', answer_keys=True):
        check(browser.transcript() == (work / 'other.txt').read_bytes(),
              'the dropped game is played, its transcript the native player\'s')


def play_undone(browser, url, work):
    """A key script's \\undo and \\redo lines, as the native player plays them."""
    check(browser.play(url + 'vexal.html?keys=test/undo.keys&seed=' + SEED), 'the walkthrough with undo ends')
    check(browser.transcript() == (work / 'undo.txt').read_bytes(),
          'the page undoes and redoes as the native player does, byte for byte')
    screen = browser.evaluate('vexalScreenPng()')
    check(png_pixels(base64.b64decode(screen.split(',', 1)[1])) == png_pixels((work / 'final.png').read_bytes()),
          'the walkthrough with its commands undone ends on the walkthrough\'s final screen')
    said = browser.evaluate('vexalMessages()') or []
    check('[undone: inventory]' in said and '[undone: score]' in said and '[undone: wait]' in said and
          any(line.startswith('[redone: ') for line in said), 'the notes of the undos and the redo: %r' % said)


def play_walkthrough(browser, url, work):
    ended = browser.play(url + 'vexal.html?keys=test/walkthrough.keys&seed=' + SEED)
    check(ended, 'the page says the walkthrough has ended')
    check(browser.transcript() == (work / 'printer.txt').read_bytes(),
          'the page\'s transcript is the native player\'s, byte for byte')
    screen = browser.evaluate('vexalScreenPng()')
    check(screen.startswith('data:image/png;base64,') and
          png_pixels(base64.b64decode(screen.split(',', 1)[1])) == png_pixels((work / 'final.png').read_bytes()),
          'the canvas at the end is the native final screenshot, pixel for pixel')

    # What a screen reader follows: the rows of the text mode in the live
    # region, its last status line in the labelled element, and both in
    # Chromium's accessibility tree.
    lines = (work / 'text.txt').read_text('latin-1').splitlines()
    rows = [line for line in lines if line and not line.startswith('[status] ')]
    statuses = [line[len('[status] '):].rstrip() for line in lines if line.startswith('[status] ')]
    live = browser.evaluate("Array.from(document.querySelectorAll('#game-text p'), p => p.textContent)")
    check(len(live) > 20 and live == rows[-len(live):], 'the live region has the text mode\'s rows')
    status = browser.evaluate("document.getElementById('status-line').value")
    check(bool(statuses) and status == statuses[-1], 'the status line element is the text mode\'s last')
    tree = browser.call('Accessibility.getFullAXTree')['nodes']
    named = {(node.get('role', {}).get('value'), node.get('name', {}).get('value')) for node in tree}
    check(('log', "The game's text") in named, 'the accessibility tree has the game\'s text as a log')
    check(any(name == 'Status line' for _, name in named), 'the accessibility tree has the labelled status line')


def play_resumed(browser, url, work):
    """The walkthrough cut at a line read in one load and resumed in the next."""
    whole = (work / 'printer.txt').read_bytes()
    browser.play(url + 'vexal.html?keys=test/first.keys&autosave=1&seed=' + SEED)
    first = browser.transcript() or b''
    check(browser.evaluate("FS.analyzePath('%s').exists" % RESUME_FILE), 'a scripted run told to keeps a snapshot')
    check(bool(first) and whole.startswith(first) and first != whole, 'the first load plays part of the walkthrough')
    browser.play(url + 'vexal.html?keys=test/second.keys&resume=1&seed=' + SEED)
    second = browser.transcript() or b''
    check(first + second == whole, 'the two loads\' transcripts put together are the whole walkthrough\'s')
    check(browser.evaluate('vexalMessages()') == ['[resumed where you left off]'],
          'the resumed run says so, as a native scripted run does')
    check(not browser.evaluate("FS.analyzePath('%s').exists" % RESUME_FILE), 'the game\'s end spends the snapshot')

    # A damaged snapshot: refused in one line, and the game starts afresh.
    browser.play(url + 'vexal.html?keys=test/first.keys&autosave=1&seed=' + SEED)
    browser.evaluate("(() => { const bytes = FS.readFile('%s'); bytes[bytes.length >> 1] ^= 0x55;"
                     "FS.writeFile('%s', bytes); window.synced = false;"
                     "FS.syncfs(false, () => { window.synced = true; }); return true; })()"
                     % (RESUME_FILE, RESUME_FILE))
    browser.wait_for('window.synced')
    browser.play(url + 'vexal.html?keys=test/first.keys&autosave=1&resume=1&seed=' + SEED)
    said = browser.evaluate('vexalMessages()') or []
    check(len(said) >= 1 and said[0].startswith('vexal: the snapshot ' + RESUME_FILE + ' is refused: it is damaged') and
          said[0].endswith('; the game starts afresh'), 'a damaged snapshot is refused in one line: %r' % said[:1])
    check(browser.transcript() == first, 'the refused snapshot\'s game starts afresh')

    # A scripted run without ?resume=1 starts afresh, a snapshot there or not.
    browser.play(url + 'vexal.html?keys=test/first.keys&autosave=1&seed=' + SEED)
    check(browser.transcript() == first, 'a scripted run does not resume unless told')


def type_at_once(browser, *keys):
    """Types `keys` (characters, or (key, with Ctrl) pairs) on the canvas in
    one task of the page, so that no poll of the game comes between them."""
    events = [[key, ctrl] for item in keys
              for key, ctrl in ([(c, False) for c in item] if isinstance(item, str) else [item])]
    browser.evaluate("(keys => { const canvas = document.getElementById('screen');"
                     "for (const [key, ctrlKey] of keys) canvas.dispatchEvent(new KeyboardEvent('keydown',"
                     "{key, ctrlKey, bubbles: true, cancelable: true})); })(%s)" % json.dumps(events))


def leave_the_game(browser):
    """Tab is the game's, so the keyboard leaves it with Escape, then Tab or
    Shift+Tab, as the page's help says."""
    screen_has_focus = "document.activeElement == document.getElementById('screen')"
    help_text = "document.getElementById('help').textContent"
    check('Esc, then Tab' in browser.evaluate(help_text), 'the help says how to leave the game with the keyboard')
    browser.key('Tab')
    check(browser.evaluate(screen_has_focus) and ['Tab', True] in browser.evaluate('prevented'),
          'Tab is the game\'s: the focus stays on the screen')
    browser.key('Escape')
    browser.key('Tab')
    check(browser.until('!(%s)' % screen_has_focus, 10) and ['Tab', False] in browser.evaluate('prevented'),
          'Escape, then Tab, moves the focus on')
    check('click the screen or Tab to it' in browser.evaluate(help_text), 'the help then says how to come back')
    browser.evaluate("document.getElementById('screen').focus()")
    browser.key('Escape')
    browser.key('Tab', modifiers=8)
    check(browser.until("document.activeElement == document.getElementById('choose')", 10),
          'Escape, then Shift+Tab, moves the focus back to the page\'s controls')
    browser.evaluate("document.getElementById('screen').focus()")


def play_as_a_person(browser, url):
    """The page as a person plays it, in real time: keys typed on the
    canvas, the function keys kept from the browser, a click on the menu."""
    browser.call('Emulation.setDeviceMetricsOverride', width=1000, height=800, deviceScaleFactor=1, mobile=False)
    browser.call('Page.navigate', url=url + 'vexal.html?printer=1')
    browser.wait_for("typeof Module.vexal == 'object' && document.title == 'Vexal'")
    # The keys the page saw, and how many line reads the game has begun.
    watch_keys = ("document.getElementById('screen').focus(); window.prevented = [];"
                  "document.addEventListener('keydown', e => prevented.push([e.key, e.defaultPrevented]));"
                  "window.lineReads = 0; const lineWait = Module.vexal.lineWait;"
                  "Module.vexal.lineWait = () => { lineReads++; lineWait(); }")
    browser.evaluate(watch_keys)
    # The title and the opening's <MORE> wait for a key, the first prompt shows the place.
    at_jetty = "document.getElementById('status-line').value.startsWith('THE JETTY')"
    for _ in range(20):
        if browser.wait_for(at_jetty, 1):
            break
        browser.key('Enter')
    check(browser.wait_for(at_jetty), 'Enter answers the title and the opening')
    browser.wait_for("document.querySelector('#game-text p:last-child')?.textContent.startsWith('In the rowing boat')")
    leave_the_game(browser)
    reads = browser.evaluate('lineReads')
    browser.type_line('north')
    check(browser.wait_for("document.getElementById('status-line').value.startsWith('SHINGLE BEACH')"),
          'a command typed on the canvas moves the player')
    # Ctrl+Z takes it back, as in the window, and Ctrl+Y gives it again;
    # what was typed ahead of either goes with the command, as in the
    # native player, and what is typed after goes to the game. The keys
    # come in one go, so that the page has them all at its next poll, once
    # the game reads its next line.
    browser.until('lineReads > %d' % reads)
    reads = browser.evaluate('lineReads')
    type_at_once(browser, 'x' * 20, ('z', True))
    check(browser.wait_for("document.getElementById('status-line').value.startsWith('THE JETTY')") and
          browser.wait_for("document.getElementById('message').textContent == '[undone: north]'"),
          'Ctrl+Z undoes the last command')
    browser.until('lineReads > %d' % reads)
    type_at_once(browser, 'x' * 5, ('y', True), 'look', ('Enter', False))
    check(browser.wait_for("document.getElementById('status-line').value.startsWith('SHINGLE BEACH')"),
          'Ctrl+Y redoes it')
    check(browser.until("Array.from(document.querySelectorAll('#game-text p')).some(p => p.textContent == '> look')",
                        30) and not any(row.startswith('> x') for row in browser.rows()),
          'the keys typed ahead of an undo or a redo are dropped, those after it played: %r' % browser.rows()[-3:])
    # The page left at a prompt: the next load asks, and Y goes on from there.
    browser.call('Page.navigate', url=url + 'vexal.html?printer=1')
    check(browser.wait_for("document.getElementById('message').textContent == 'Resume where you left off? (Y/n)'"),
          'the next load asks whether to resume')
    browser.key('y', 'y')
    check(browser.wait_for("document.getElementById('status-line').value.startsWith('SHINGLE BEACH')") and
          browser.wait_for("document.getElementById('message').textContent == '[resumed where you left off]'"),
          'Y resumes where the page was left')
    browser.evaluate(watch_keys)
    browser.type_line('score')
    browser.wait_for("document.querySelector('#game-text p:last-child')?.textContent.includes('points')")
    # F3 recalls the last line, as in the window, and the browser does not see it.
    browser.key('F3')
    browser.key('Enter')
    check(browser.wait_for("Array.from(document.querySelectorAll('#game-text p'))"
                           ".filter(p => p.textContent == '> score').length == 2"), 'F3 recalls the last line')
    check(['F3', True] in browser.evaluate('prevented') and ['Enter', True] in browser.evaluate('prevented'),
          'the page keeps the keys the game takes from the browser')
    # The menu under the picture: the title Goodies, then its word Hint.
    browser.click_screen(557, 175)
    time.sleep(0.5)
    browser.click_screen(557, 175)
    check(browser.wait_for("Array.from(document.querySelectorAll('#game-text p')).some(p => p.textContent == '> Hint')"),
          'a click on the menu gives its word')
    browser.type_line('quit')
    browser.wait_for("document.querySelector('#game-text p:last-child')?.textContent.includes('(Y or N)')")
    browser.type_line('y')
    check(browser.wait_for("document.title == 'Vexal: ended'"), 'the game ends when the player quits')
    transcript = browser.transcript() or b''
    check(b'> Hint' in transcript and transcript.count(b'> score') == 2, 'the printer had it all')


if __name__ == '__main__':
    sys.exit(main())
