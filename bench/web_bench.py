#!/usr/bin/python3
"""The heavy commands in the browser and natively, side by side in one run.

    bench/web_bench.py [BUILD [SITE [WORD]]]   (defaults build and build-web/site;
                                               WORD: only the cases whose name has it)

Each case is a key script that sets things up (leaves the start screen, maybe enters
a rule) and then repeats one heavy command; the native program runs it headless, the
web page with the same `keys` (and speed 0, no pacing). The time of a run is the wall
time of the process (native) or from the module's start to its first wait for a key,
when the script is used up (browser); the time of the set-up alone is subtracted from
both. Prints a Markdown table of the best of seven runs per side (the sides taking
turns, so that both meet the same load of the machine) and their ratio.
"""
import os
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'browser'))
os.environ.setdefault('TORV_BUILD', sys.argv[1] if len(sys.argv) > 1 else 'build')
os.environ.setdefault('TORV_SITE', sys.argv[2] if len(sys.argv) > 2 else 'build-web/site')
import site_helpers as site  # noqa: E402

REPEAT = 20
# bench31's identity (new state = centre cell), entered in the rule editor.
IDENTITY31 = 'r' + '000111222' * 3 + '{cr}'
# Under the identity, (4,0) lists all 19683 words of the search, one to a line: 855
# page pauses, each answered by a blank.
LARGEST_LISTING = 't' + ' ' * 855
# (program, name, set-up keys after the first blank, command repeated REPEAT times)
CASES = [
    ('bench41', 'order-5 block chart (t 5)', 't', '5'),
    ('bench41', 'cross-sections (t u)', 't', 'u'),
    ('bench41', 'cross-sections (t V)', 't', 'V'),
    ('bench31', 'largest listing, (4,0) (d t)', 'd', 't'),
    ('bench31', 'largest listing, identity, (4,0) (d t)', IDENTITY31 + 'd', LARGEST_LISTING),
    ('bench31', 'ring of 2187 positions (d 6)', 'd', '6'),
    ('bench41', 'rule demonstration (D)', '', 'D'),
    # Each carriage return at the evolution prompt draws another screen of 192
    # generations, continuing the line: the step and the plotting of its rows.
    ('bench41', 'fifty evolution screens (g {cr}x50)', 'g', '{cr}' * 50),
    ('view43', 'fifty evolution screens by sums (g {cr}x50)', 'g', '{cr}' * 50),
]
RUNS = 7


def native_ms(program, keys):
    start = time.perf_counter()
    subprocess.run([os.path.join(site.BUILD, program), '--headless', '--keys', ' ' + keys], check=True)
    return (time.perf_counter() - start) * 1000


def browser_ms(browser, server, program, keys):
    query = 'program=%s&seed=0&speed=0&keys=%s' % (program, urllib.parse.quote(' ' + keys))
    browser.open(server.url + 'torv.html?' + query)
    browser.wait_for(lambda: browser.driver.execute_script('return Module.torvFirstWait') is not None,
                     'the script to end', timeout=120)
    return browser.driver.execute_script('return Module.torvFirstWait - Module.torvStart')


def best_ms(browser, server, program, keys):
    """The best native and browser times of RUNS runs, the two sides taking turns so
    that both see the same load of the machine."""
    native, web = [], []
    for _ in range(RUNS):
        native.append(native_ms(program, keys))
        web.append(browser_ms(browser, server, program, keys))
    return min(native), min(web)


def main():
    server, browser = site.Server(), site.Browser()
    try:
        print('| command | program | native ms | browser ms | ratio |')
        print('|---|---|---|---|---|')
        base = {}
        only = sys.argv[3] if len(sys.argv) > 3 else ''
        for program, name, setup, command in CASES:
            if only not in name:
                continue
            if (program, setup) not in base:
                base[program, setup] = best_ms(browser, server, program, setup)
            native, web = best_ms(browser, server, program, setup + command * REPEAT)
            native -= base[program, setup][0]
            web -= base[program, setup][1]
            print('| %s x %d | %s | %.1f | %.1f | %.2f |' % (name, REPEAT, program, native, web, web / native))
    finally:
        browser.close()
        server.close()


if __name__ == '__main__':
    main()
