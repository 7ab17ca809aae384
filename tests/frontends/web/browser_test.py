#!/usr/bin/env python3
"""The web build in a real browser: headless Chromium plays the page from a
local server and the results are held against the native headless player's.

  browser_test.py BUILD_WEB NATIVE_PLAYER GAME_DIR WALKTHROUGH

- The walkthrough, with a fixed seed: the printer transcript in the page
  equals the native player's byte for byte, the canvas at the end its final
  screenshot pixel for pixel, the screen reader's rows and status line the
  native text mode's, and the page says it has ended.
- A game saved in one page load is restored after a reload: the second
  load's transcript equals that of a native run restoring the same save,
  and a browser that never saved cannot restore it.
"""
import base64
import functools
import html
import http.server
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SEED = '4242'
# The page's virtual clock may run ten minutes; a run ends long before.
VIRTUAL_TIME_MS = 600000
TIMEOUT_S = 300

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


def chromium_dom(url, profile):
    """The page's DOM once its run has ended, from headless Chromium."""
    result = subprocess.run(
        ['chromium', '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
         '--user-data-dir=' + str(profile), '--virtual-time-budget=%d' % VIRTUAL_TIME_MS, '--dump-dom', url],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT_S)
    return result.stdout.decode('utf-8', 'replace')


def page_transcript(dom):
    match = re.search(r'<pre id="transcript" data-base64="([^"]*)">(.*?)</pre>', dom, re.S)
    if not match:
        return None, None
    return base64.b64decode(match.group(1)), html.unescape(match.group(2)).encode('latin-1')


def native(player, game, keys, out, save_dir, *extra):
    subprocess.run([player, '--game', game, '--keys', keys, '--seed', SEED, '--save-dir', str(save_dir)] +
                   list(extra), stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL, timeout=TIMEOUT_S,
                   check=True)


def main():
    build_web, player, game, walkthrough = sys.argv[1:5]
    work = pathlib.Path(tempfile.mkdtemp(prefix='vexal-web-test-'))
    try:
        for name in ('save_game.keys', 'restore_game.keys'):
            shutil.copy(HERE / name, work / name)
        shutil.copy(walkthrough, work / 'walkthrough.keys')
        server = Server(build_web, work)
        try:
            run_tests(server, player, game, work)
        finally:
            server.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print('%d checks failed' % len(failures))
        return 1
    print('all checks passed')
    return 0


def run_tests(server, player, game, work):
    # The walkthrough, natively: transcript, final screen and the text as text.
    native(player, game, str(work / 'walkthrough.keys'), subprocess.DEVNULL, work / 'native-saves',
           '--printer', str(work / 'printer.txt'), '--screenshot', str(work / 'final.png'))
    with open(work / 'text.txt', 'wb') as text:
        native(player, game, str(work / 'walkthrough.keys'), text, work / 'native-text-saves', '--text')
    expected = (work / 'printer.txt').read_bytes()

    dom = chromium_dom(server.url + 'vexal.html?keys=test/walkthrough.keys&seed=' + SEED, work / 'profile-walk')
    check('<title>Vexal: ended</title>' in dom, 'the page says the walkthrough has ended')
    exact, shown = page_transcript(dom)
    check(exact == expected, 'the page\'s transcript is the native player\'s, byte for byte')
    # The page's text is its HTML, where a carriage return does not last.
    check(shown == expected.replace(b'\r\n', b'\n').replace(b'\r', b'\n'),
          'the transcript element shows the same text')
    screen = re.search(r'<output id="screen-png" hidden="">data:image/png;base64,([^<]*)</output>', dom)
    check(screen is not None, 'the page leaves its last screen')
    if screen:
        check(png_pixels(base64.b64decode(screen.group(1))) == png_pixels((work / 'final.png').read_bytes()),
              'the canvas at the end is the native final screenshot, pixel for pixel')

    # What a screen reader follows: the rows of the text mode, and its last
    # status line in the labelled element.
    lines = (work / 'text.txt').read_text('latin-1').splitlines()
    rows = [line for line in lines if line and not line.startswith('[status] ')]
    statuses = [line[len('[status] '):].rstrip() for line in lines if line.startswith('[status] ')]
    region = re.search(r'<div id="game-text"[^>]*role="log" aria-live="polite"[^>]*>(.*?)</div>', dom, re.S)
    check(region is not None, 'the game\'s text is a live region')
    if region:
        live = [html.unescape(row) for row in re.findall(r'<p>(.*?)</p>', region.group(1))]
        check(len(live) > 20 and live == rows[-len(live):], 'the live region has the text mode\'s rows')
    status = re.search(r'<section [^>]*aria-label="Status line"[^>]*><output id="status-line">([^<]*)</output>', dom)
    check(status is not None and statuses and html.unescape(status.group(1)) == statuses[-1],
          'the labelled status line is the text mode\'s last')

    # A save in one page load, restored in the next.
    native_saves = work / 'native-restore-saves'
    native(player, game, str(work / 'save_game.keys'), subprocess.DEVNULL, native_saves,
           '--printer', str(work / 'saved.txt'))
    native(player, game, str(work / 'restore_game.keys'), subprocess.DEVNULL, native_saves,
           '--printer', str(work / 'restored.txt'))
    restored = (work / 'restored.txt').read_bytes()
    profile = work / 'profile-save'
    save_url = server.url + 'vexal.html?keys=test/save_game.keys&seed=' + SEED
    restore_url = server.url + 'vexal.html?keys=test/restore_game.keys&seed=' + SEED
    saved_dom = chromium_dom(save_url, profile)
    check(page_transcript(saved_dom)[0] == (work / 'saved.txt').read_bytes(), 'the first load saves the game')
    check(page_transcript(chromium_dom(restore_url, profile))[0] == restored,
          'the reloaded page restores it, as the native player does')
    check(page_transcript(chromium_dom(restore_url, work / 'profile-fresh'))[0] != restored,
          'a browser that never saved the game cannot restore it')


if __name__ == '__main__':
    sys.exit(main())
