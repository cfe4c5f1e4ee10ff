"""Helpers of the browser tests: the built site served on the loopback, Debian's
chromium headless under chromedriver, the key scripts typed as real key events, the
canvas read back and the headless programs' pictures decoded.

Settings (environment): TORV_SITE the built site, TORV_BUILD the native tree with
the headless programs, TORV_CHROMIUM and TORV_CHROMEDRIVER (default: found on PATH).
"""
import base64
import functools
import http.server
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SITE = os.environ.get('TORV_SITE', 'build-web/site')
BUILD = os.environ.get('TORV_BUILD', 'build')
PROGRAMS = ['bench41', 'bench31', 'bench21', 'bench22', 'view23', 'view22', 'view42', 'view43', 'view33', 'view32']
WORKBENCH = PROGRAMS[:4]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The site on 127.0.0.1 at a free port, for the life of the object."""

    def __init__(self):
        handler = functools.partial(QuietHandler, directory=SITE)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def find_tool(setting, names):
    path = os.environ.get(setting)
    if not path:
        path = next((shutil.which(n) for n in names if shutil.which(n)), None)
    if not path:
        raise RuntimeError('%s not found on PATH (set %s)' % (names[0], setting))
    return path


class Browser:
    """Headless chromium with a new empty profile; no network but the loopback."""

    def __init__(self, width=1400, height=1000):
        self.profile = tempfile.mkdtemp(prefix='torv-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = find_tool('TORV_CHROMIUM', ['chromium', 'chromium-browser'])
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + self.profile, '--window-size=%d,%d' % (width, height)]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        service = Service(find_tool('TORV_CHROMEDRIVER', ['chromedriver']))
        self.driver = webdriver.Chrome(service=service, options=options)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url):
        self.driver.get(url)
        self.wait_for(lambda: self.state() not in (None, 'loading'), 'the module to start')

    def state(self):
        return self.driver.execute_script('return window.Module ? Module.torvState : null')

    def waits(self):
        return self.driver.execute_script('return Module.torvWaits')

    def message(self):
        return self.driver.execute_script('return document.getElementById("message").textContent')

    def errors(self):
        return [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def wait_for(self, condition, what, timeout=20):
        end = time.time() + timeout
        while not condition():
            if time.time() > end:
                raise AssertionError('timed out waiting for ' + what)
            time.sleep(0.02)

    def wait_idle(self, waits_before):
        """Until the program has taken the keys and waits for another."""
        self.wait_for(lambda: self.waits() > waits_before and self.state() in ('waiting', 'ended'),
                      'the program to wait for a key')

    def press(self, token):
        """Types one key of a key script as real key events."""
        actions = ActionChains(self.driver)
        control = re.fullmatch(r'\{\^([A-Z])\}', token)
        if control:
            actions.key_down(Keys.CONTROL).send_keys(control.group(1).lower()).key_up(Keys.CONTROL)
        elif token.startswith('{') and len(token) > 1:
            actions.send_keys(NAMED_KEYS[token])
        else:
            actions.send_keys(token)
        actions.perform()

    def type_and_wait(self, token):
        before = self.waits()
        self.press(token)
        self.wait_idle(before)

    def keep_downloads(self, directory, origin):
        """Downloads go to `directory` without asking; pages of `origin` may use the clipboard."""
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': directory})
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': origin.rstrip('/'), 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})

    def click(self, button):
        self.driver.execute_script('document.getElementById(arguments[0]).click()', button)

    def clipboard(self):
        return self.driver.execute_async_script('navigator.clipboard.readText().then(arguments[0])')

    def canvas(self):
        """The canvas's pixels: (width, height, bytes of RGB)."""
        width, height, data = self.driver.execute_script('''
            const c = document.getElementById('screen');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4)
                s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return [c.width, c.height, btoa(s)];''')
        return width, height, base64.b64decode(data)


NAMED_KEYS = {
    '{cr}': Keys.ENTER, '{bs}': Keys.BACKSPACE, '{tab}': Keys.TAB, '{esc}': Keys.ESCAPE,
    '{up}': Keys.ARROW_UP, '{down}': Keys.ARROW_DOWN, '{left}': Keys.ARROW_LEFT, '{right}': Keys.ARROW_RIGHT,
    '{home}': Keys.HOME, '{end}': Keys.END, '{pgup}': Keys.PAGE_UP, '{pgdn}': Keys.PAGE_DOWN,
    '{ins}': Keys.INSERT, '{del}': Keys.DELETE,
    **{'{f%d}' % n: getattr(Keys, 'F%d' % n) for n in range(1, 11)},
}


def downloaded(directory, extension, timeout=20):
    """The path of the one file with `extension` that a download left in `directory`."""
    end = time.time() + timeout
    while True:
        names = [n for n in os.listdir(directory) if n.endswith(extension)]
        if names:
            assert len(names) == 1, names
            return os.path.join(directory, names[0])
        if time.time() > end:
            raise AssertionError('no %s file was downloaded' % extension)
        time.sleep(0.05)


def read_png(path):
    """A PNG as libpng writes our pictures (8-bit RGB) or a browser's canvas does
    (8-bit RGBA, opaque), not interlaced: (w, h, RGB)."""
    with open(path, 'rb') as file:
        data = file.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, width, height, channels = 8, b'', 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, path
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = channels
    stride = width * bpp
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        out += row
        previous = row
    if channels == 4:
        assert all(a == 255 for a in out[3::4]), path + ' is not opaque'
        del out[3::4]
    return width, height, bytes(out)


def _lzw_decode(data, minimum, count):
    """The pixels of one GIF image from its LZW data (sub-blocks joined)."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    table, bits, previous = None, minimum + 1, None
    out = bytearray()
    buffer = have = pos = 0
    while True:
        while have < bits:
            if pos >= len(data):
                raise AssertionError('LZW data ends without its end code')
            buffer |= data[pos] << have
            pos += 1
            have += 8
        code = buffer & ((1 << bits) - 1)
        buffer >>= bits
        have -= bits
        if code == clear:
            table = [bytes([i]) for i in range(clear)] + [b'', b'']
            bits, previous = minimum + 1, None
            continue
        if code == end:
            break
        assert table is not None, 'LZW data does not begin with a clear code'
        if code < len(table):
            entry = table[code]
            if previous is not None:
                table.append(previous + entry[:1])
        else:
            assert code == len(table) and previous is not None, 'bad LZW code %d' % code
            entry = previous + previous[:1]
            table.append(entry)
        out += entry
        previous = entry
        if len(table) == 1 << bits and bits < 12:
            bits += 1
    assert len(out) == count, 'an image of %d pixels decodes to %d' % (count, len(out))
    return out


def read_gif(path):
    """A GIF89a animation that loops, drawn frame by frame as a browser shows it
    (images left in place): (width, height, [(centiseconds, RGB of the canvas), ...])."""
    with open(path, 'rb') as file:
        data = file.read()
    assert data[:6] == b'GIF89a', path
    width, height, packed = struct.unpack('<HHB', data[6:11])
    pos = 13
    assert not packed & 0x80, 'a global colour table'
    canvas = bytearray(width * height * 3)
    frames, delay, looping = [], 0, False

    def blocks():
        nonlocal pos
        out = bytearray()
        while data[pos]:
            out += data[pos + 1:pos + 1 + data[pos]]
            pos += 1 + data[pos]
        pos += 1
        return bytes(out)

    while data[pos] != 0x3B:
        kind = data[pos]
        if kind == 0x21:
            label = data[pos + 1]
            pos += 2
            body = blocks()
            if label == 0xF9:
                assert (body[0] >> 2) & 7 in (0, 1), 'a disposal that is not "leave in place"'
                delay = struct.unpack('<H', body[1:3])[0]
            elif label == 0xFF:
                looping = looping or body.startswith(b'NETSCAPE2.0\x01\x00\x00')
        else:
            assert kind == 0x2C, 'unknown block %#x at %d' % (kind, pos)
            left, top, w, h, packed = struct.unpack('<HHHHB', data[pos + 1:pos + 10])
            pos += 10
            assert packed & 0x80 and not packed & 0x40, 'an image without its own colours, or interlaced'
            size = 2 << (packed & 7)
            colours = data[pos:pos + 3 * size]
            pos += 3 * size
            minimum = data[pos]
            pos += 1
            pixels = _lzw_decode(blocks(), minimum, w * h)
            assert left + w <= width and top + h <= height, 'an image outside the canvas'
            for y in range(h):
                row = bytearray()
                for index in pixels[y * w:(y + 1) * w]:
                    row += colours[index * 3:index * 3 + 3]
                start = ((top + y) * width + left) * 3
                canvas[start:start + w * 3] = row
            frames.append((delay, bytes(canvas)))
            delay = 0
    assert looping, 'the animation does not loop'
    return width, height, frames


def headless_pictures(program, script):
    """The pictures of a headless run of `script`: one per {dump} marker, then the final."""
    work = tempfile.mkdtemp(prefix='torv-headless-')
    try:
        subprocess.run([os.path.join(BUILD, program), '--headless', '--keys', script, '--png', work + '/p'],
                       check=True, timeout=60)
        names = sorted(n for n in os.listdir(work) if n.endswith('.png'))
        return [read_png(os.path.join(work, n)) for n in names]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def headless_gif(program, script):
    """The animation of a headless run of `script`, decoded by read_gif."""
    work = tempfile.mkdtemp(prefix='torv-headless-')
    try:
        subprocess.run([os.path.join(BUILD, program), '--headless', '--keys', script, '--gif', work + '/a.gif'],
                       check=True, timeout=60)
        return read_gif(work + '/a.gif')
    finally:
        shutil.rmtree(work, ignore_errors=True)


def renderer_cpu_seconds(root):
    """Processor time (user + system) of the renderer processes under process `root`."""
    parents, stats = {}, {}
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            fields = open('/proc/%s/stat' % pid).read().rsplit(')', 1)[1].split()
            command = open('/proc/%s/cmdline' % pid, 'rb').read()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        stats[int(pid)] = (b'--type=renderer' in command, int(fields[11]) + int(fields[12]))

    def under_root(pid):
        while pid > 1:
            if pid == root:
                return True
            pid = parents.get(pid, 0)
        return False

    ticks = sum(t for pid, (renderer, t) in stats.items() if renderer and under_root(pid))
    return ticks / os.sysconf('SC_CLK_TCK')
