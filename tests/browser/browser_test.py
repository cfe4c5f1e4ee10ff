"""The web site in a real browser: every program's screens typed with real key
events equal the headless programs' pictures; the page's behaviour (stopping an
evolution, sleeping at a prompt, its layout, its messages)."""
import os
import shutil
import tempfile
import time
import unittest

import site_helpers as site

# The keys typed, as key-script tokens, with the screens compared: the start screen,
# the command loop, the line editor driven by arrows, Ctrl+letters, Backspace, Tab and
# an F-key (the last three mean nothing there and must type nothing else), the
# evolution screen at its prompt and, in the workbench programs, both menus, the order-5
# block chart (the block maps take other kernels in the browser than natively: no AVX)
# and the de Bruijn listing of the (p, 0) search of the longest period (the browser
# prunes its subdiagram, thousands of edges, by vector loops of its own).
SEED = 4242
COMMON = [('start', []), ('loop', [' ']),
          ('edited', ['l', '{down}', '{right}', '{right}', '1', '{^L}', '{tab}', '{f2}', '{bs}', '{left}', '1',
                      '{up}', '{^J}', '1', '{cr}']),
          ('evolution', ['g'])]
WORKBENCH = [('probability', ['y', 't']), ('block chart', ['5']), ('debruijn', ['{cr}', 'd'])]
LONGEST_CYCLES = {'bench41': 'p', 'bench31': 't', 'bench21': 't', 'bench22': 'l'}


def script_of(tokens):
    return ''.join(tokens)


class SiteTestCase(unittest.TestCase):
    """A test class with the site served and one browser, for all its tests."""

    @classmethod
    def setUpClass(cls):
        cls.server = site.Server()
        cls.browser = site.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()


class ScreensTest(SiteTestCase):
    """All ten programs: the canvas after each group of keys equals the headless
    picture of the same keys and seed, and the page logs no error."""

    def test_screens_equal_headless_pictures(self):
        for program in site.PROGRAMS:
            with self.subTest(program=program):
                steps = COMMON
                if program in site.WORKBENCH:
                    steps = steps + WORKBENCH + [('listing', [LONGEST_CYCLES[program]])]
                # One {dump} before the keys of each step after the first: the frame of
                # the screen that the previous step left.
                script = '{after %d}' % SEED + ''.join('{dump}' + script_of(keys) for _, keys in steps[1:])
                expected = site.headless_pictures(program, script)
                self.assertEqual(len(expected), len(steps))
                self.browser.open(self.server.url + 'torv.html?program=%s&seed=%d' % (program, SEED))
                self.browser.wait_for(lambda: self.browser.state() == 'waiting', 'the start screen')
                for (name, keys), picture in zip(steps, expected):
                    for token in keys:
                        self.browser.type_and_wait(token)
                    self.assertTrue(self.browser.canvas() == picture, '%s: the %s screen differs' % (program, name))
                self.assertEqual(self.browser.errors(), [])


class BehaviourTest(SiteTestCase):
    def open(self, query):
        self.browser.open(self.server.url + 'torv.html?' + query)

    def test_a_key_stops_an_evolution_screen_within_a_generation(self):
        b = self.browser
        self.open('program=bench21&seed=5&keys=%20')
        b.wait_for(lambda: b.state() == 'waiting', 'the command loop')
        b.driver.execute_script('''
            document.addEventListener('keydown', () => { Module.keyTime = performance.now(); }, true);''')
        waits = b.waits()
        b.press('g')
        time.sleep(0.5)
        b.press('x')
        b.wait_idle(waits)
        # Rows the screen drew: column 319 stays magenta below the last one.
        width, height, rgb = b.canvas()
        rows = sum(1 for y in range(8, 200) if rgb[(y * width + 319) * 3:(y * width + 320) * 3] != b'\xff\x55\xff')
        self.assertTrue(20 < rows < 150, rows)
        # x was found at the first poll after it was typed: the screen equals the
        # headless one whose x comes at the poll after row `rows`.
        picture = site.headless_pictures('bench21', '{after 5} g{after %d}x' % (rows - 1))[-1]
        self.assertTrue((width, height, rgb) == picture)
        # From the key to the prompt: at most one generation (10.4 ms) and the
        # prompt's drawing, with room for a loaded machine.
        delay = b.driver.execute_script('return Module.torvLastWait - Module.keyTime')
        self.assertLess(delay, 60)

    def test_a_page_at_a_prompt_sleeps(self):
        b = self.browser
        self.open('program=bench41&seed=1&keys=%20')
        b.wait_for(lambda: b.state() == 'waiting', 'the command loop')
        time.sleep(0.5)
        root = b.driver.service.process.pid
        before = site.renderer_cpu_seconds(root)
        time.sleep(3)
        used = site.renderer_cpu_seconds(root) - before
        self.assertLess(used, 0.02 * 3, 'the waiting page used %.3f s of processor time in 3 s' % used)

    def test_bad_parameters_show_their_message(self):
        cases = [
            ('', 'no program given'),
            ('program=bench99', "unknown program 'bench99'"),
            ('program=bench21&seed=4294967296', "bad value '4294967296' for seed"),
            ('program=bench21&speed=fast', "bad value 'fast' for speed"),
            ('program=bench21&scale=0', "bad value '0' for scale"),
            ('program=bench21&keys=ab%7Bnope%7D', '{nope}'),
            ('program=bench21&colour=2', "unknown parameter 'colour'"),
        ]
        for query, text in cases:
            with self.subTest(query=query):
                self.open(query)
                self.browser.wait_for(lambda: self.browser.state() == 'ended', 'the message')
                self.assertIn(text, self.browser.message())

    def test_the_screen_takes_the_largest_whole_zoom_and_follows_the_window(self):
        b = self.browser
        self.open('program=view22')
        b.wait_for(lambda: b.state() == 'waiting', 'the start screen')
        size = 'const r = document.getElementById("screen").getBoundingClientRect(); return [r.width, r.height, r.left + r.width / 2, innerWidth / 2];'
        for window, zoom in [((1400, 1000), 2), ((2100, 1400), 3), ((500, 400), None)]:
            with self.subTest(window=window):
                b.driver.set_window_size(*window)
                time.sleep(0.3)
                width, height, centre, middle = b.driver.execute_script(size)
                ratio = b.driver.execute_script('return devicePixelRatio')
                if zoom:
                    stage = b.driver.execute_script(
                        'const r = document.getElementById("stage").getBoundingClientRect(); return [r.width, r.height];')
                    expected = int(min(stage[0] * ratio / 640, stage[1] * ratio / 400))
                    self.assertEqual(expected, zoom)
                    self.assertEqual((width * ratio, height * ratio), (640 * expected, 400 * expected))
                else:
                    self.assertLess(width, 640)
                    self.assertAlmostEqual(width / height, 1.6, places=2)
                self.assertAlmostEqual(centre, middle, delta=1)
        self.open('program=view22&scale=1')
        b.wait_for(lambda: b.state() == 'waiting', 'the start screen')
        width, height, _, _ = b.driver.execute_script(size)
        self.assertEqual((width, height), (640 / ratio, 400 / ratio))
        self.assertEqual(b.errors(), [])


class KeepAndShareTest(SiteTestCase):
    """One session: recorded from the start screen, an evolution stopped by hand, then
    every button's download and the link checked against the headless programs."""
    PROGRAM = 'bench21'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.downloads = tempfile.mkdtemp(prefix='torv-downloads-')
        b = cls.browser
        b.keep_downloads(cls.downloads, cls.server.url)
        b.open(cls.server.url + 'torv.html?program=%s&seed=%d' % (cls.PROGRAM, SEED))
        b.wait_for(lambda: b.state() == 'waiting', 'the start screen')
        b.click('record')
        b.type_and_wait(' ')
        waits = b.waits()
        b.press('g')
        time.sleep(0.3)
        b.press('x')
        b.wait_idle(waits)
        cls.canvas = b.canvas()
        b.click('record')
        b.click('save-picture')
        b.click('save-session')
        b.click('copy-link')
        cls.picture = site.downloaded(cls.downloads, '.png')
        cls.gif = site.downloaded(cls.downloads, '.gif')
        with open(site.downloaded(cls.downloads, '.keys')) as file:
            cls.session = file.read().rstrip('\n')

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def test_the_session_replayed_headless_gives_the_screen(self):
        self.assertTrue(self.session.startswith('{after %d} g{after ' % SEED), self.session)
        self.assertTrue(site.headless_pictures(self.PROGRAM, self.session)[-1] == self.canvas)

    def test_the_picture_is_the_screen(self):
        self.assertTrue(os.path.basename(self.picture).startswith(self.PROGRAM + '-'))
        self.assertTrue(site.read_png(self.picture) == self.canvas)

    def test_the_recording_is_the_native_one_of_the_session(self):
        width, height, frames = site.read_gif(self.gif)
        self.assertGreater(len(frames), 3)
        # The last frame is the screen, doubled to 640x400.
        _, _, rgb = self.canvas
        doubled = b''.join(b''.join(rgb[(y // 2 * 320 + x) * 3:(y // 2 * 320 + x + 1) * 3] * 2 for x in range(320))
                           for y in range(400))
        self.assertTrue((width, height, frames[-1][1]) == (640, 400, doubled), 'the last frame is not the screen')
        # The same frames for the same times as the native recording of the session.
        native = site.headless_gif(self.PROGRAM, self.session)
        self.assertEqual([d for d, _ in frames], [d for d, _ in native[2]])
        self.assertTrue(frames == native[2])

    def test_the_link_opened_in_a_new_page_gives_the_screen(self):
        b = self.browser
        link = b.clipboard()
        self.assertTrue(link.startswith(self.server.url + 'torv.html?program=%s&keys=' % self.PROGRAM), link)
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window('tab')
        try:
            b.open(link)
            b.wait_for(lambda: b.state() == 'waiting' and b.waits() > 0, 'the linked screen')
            self.assertTrue(b.canvas() == self.canvas)
            self.assertEqual(b.errors(), [])
        finally:
            b.driver.close()
            b.driver.switch_to.window(first)


class HelpTest(unittest.TestCase):
    def test_f1_shows_the_panel_and_f1_or_esc_hides_it_unseen_by_the_program(self):
        server, b = site.Server(), site.Browser()
        try:
            b.keep_downloads(tempfile.gettempdir(), server.url)
            b.open(server.url + 'torv.html?program=view42&seed=3&keys=%20')
            b.wait_for(lambda: b.state() == 'waiting', 'the command loop')
            # The page's handler on the document runs before this one on the window.
            b.driver.execute_script(
                'Module.prevented = []; addEventListener("keydown", e => Module.prevented.push(e.defaultPrevented));')
            screen = b.canvas()
            for close in ['{f1}', '{esc}']:
                with self.subTest(close=close):
                    b.press('{f1}')
                    shown = b.canvas()
                    self.assertEqual(shown[:2], (640, 400))
                    self.assertNotEqual(shown, screen)
                    b.press(close)
                    self.assertTrue(b.canvas() == screen)
            self.assertEqual(b.driver.execute_script('return Module.prevented'), [True] * 4)
            # The program read none of them: the session is still its first key.
            b.click('copy-link')
            self.assertTrue(b.clipboard().endswith('&keys=%7Bafter%203%7D%20'), b.clipboard())
            self.assertTrue(b.canvas() == site.headless_pictures('view42', '{after 3} ')[-1])
            self.assertEqual(b.errors(), [])
        finally:
            b.close()
            server.close()


class PicturesTest(unittest.TestCase):
    def test_the_index_pictures_are_the_headless_ones(self):
        web = os.path.join(os.path.dirname(__file__), '..', '..', 'web', 'pictures')
        for program in site.PROGRAMS:
            with self.subTest(program=program):
                self.assertEqual(site.read_png(os.path.join(web, program + '.png')),
                                 site.headless_pictures(program, ' g')[-1])

    def test_the_index_links_every_program(self):
        server, browser = site.Server(), site.Browser()
        try:
            browser.driver.get(server.url + 'index.html')
            links = browser.driver.execute_script(
                'return [...document.querySelectorAll(".programs a")].map(a => a.getAttribute("href"))')
            self.assertEqual(links, ['torv.html?program=' + p for p in site.PROGRAMS])
            loaded = browser.driver.execute_script(
                'return [...document.images].every(i => i.complete && i.naturalWidth === 320)')
            self.assertTrue(loaded)
            self.assertEqual(browser.errors(), [])
        finally:
            browser.close()
            server.close()


if __name__ == '__main__':
    unittest.main()
