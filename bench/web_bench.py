#!/usr/bin/python3
"""The heavy commands in the browser and natively, side by side in one run.

    bench/web_bench.py [BUILD [SITE [WORD [RUNS]]]]   (defaults build, build-web/site,
                                                      all cases, 5 runs)

WORD: only the cases whose name has it. Each case is a key script that sets things up
(leaves the start screen, maybe enters a rule) and then repeats one heavy command, as
many times as makes its native side some 100 ms or more (within the 64 KiB of a URL),
so that the start of the process or page is a small part of a run. Both sides are
measured the same way: the time of a run of the set-up and the repetitions, less the
median time of a run of the set-up alone, divided by the repetitions. Natively a run
is the wall time of the headless process (the script in a file); in the browser it is
the page's own time, from the module's start to its first wait for a key, when the
script is used up (speed 0, no pacing; the canvas is drawn once per display frame and
at the end, as for any script typed first, and that is counted). Prints a Markdown
table of the medians of RUNS runs per side (the sides taking turns, so that both meet
the same load of the machine) and their ratio, the ratio of the best runs, and the
spread of the ratios of the turns (a native run and the browser run after it).

With TORV_PROFILE=DIR set, one more browser run of each case, not counted, is sampled
by chromium's profiler (every 0.1 ms) and written as DIR/N.cpuprofile (N the case's
number in CASES), which DevTools opens; the functions of the WebAssembly have names
when the site is linked with --profiling-funcs.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'browser'))
os.environ.setdefault('TORV_BUILD', sys.argv[1] if len(sys.argv) > 1 else 'build')
os.environ.setdefault('TORV_SITE', sys.argv[2] if len(sys.argv) > 2 else 'build-web/site')
import site_helpers as site  # noqa: E402

# bench31's identity (new state = centre cell), entered in the rule editor.
IDENTITY31 = 'r' + '000111222' * 3 + '{cr}'
# Under the identity, (4,0) lists all 19683 words of the search, one to a line: 855
# page pauses, each answered by a blank.
LARGEST_LISTING = 't' + ' ' * 855
# (program, name, set-up keys after the first blank, command, repetitions)
CASES = [
    ('bench41', 'order-5 block chart (t 5)', 't', '5', 150),
    ('bench41', 'cross-sections (t u)', 't', 'u', 300),
    ('bench41', 'cross-sections (t V)', 't', 'V', 1500),
    # Under seed 0's rule each t is a page of the listing (its page pause takes the next
    # t) or starts it again, 1.5 to 2 us natively: 50000 of them to reach the 100 ms.
    ('bench31', 'largest listing, (4,0) (d t)', 'd', 't', 50000),
    ('bench31', 'largest listing, identity, (4,0) (d t)', IDENTITY31 + 'd', LARGEST_LISTING, 70),
    ('bench31', 'ring of 2187 positions (d 6)', 'd', '6', 250),
    ('bench41', 'rule demonstration (D)', '', 'D', 500),
    # Each carriage return at the evolution prompt draws another screen of 192
    # generations, continuing the line: the step and the plotting of its rows.
    ('bench41', 'fifty evolution screens (g {cr}x50)', 'g', '{cr}' * 50, 150),
    ('view43', 'fifty evolution screens by sums (g {cr}x50)', 'g', '{cr}' * 50, 150),
]


def native_ms(program, keys):
    with tempfile.NamedTemporaryFile('w', suffix='.keys') as script:
        script.write(' ' + keys)
        script.flush()
        start = time.perf_counter()
        subprocess.run([os.path.join(site.BUILD, program), '--headless', '--keys-file', script.name], check=True)
        return (time.perf_counter() - start) * 1000


def browser_ms(browser, server, program, keys, profile=None):
    driver = browser.driver
    if profile:
        driver.execute_cdp_cmd('Profiler.enable', {})
        driver.execute_cdp_cmd('Profiler.setSamplingInterval', {'interval': 100})
        driver.execute_cdp_cmd('Profiler.start', {})
    query = urllib.parse.urlencode({'program': program, 'seed': 0, 'speed': 0, 'keys': ' ' + keys})
    # The site's server takes request lines of up to 64 KiB.
    assert len(query) < 65000, 'the script of %d characters is too long for a URL' % len(keys)
    browser.open(server.url + 'torv.html?' + query)
    # Asked rarely: each question is a task on the page's thread, between its frames.
    end = time.time() + 300
    while True:
        time.sleep(0.25)
        ms = driver.execute_script(
            'return Module.torvFirstWait === null ? null : Module.torvFirstWait - Module.torvStart')
        if ms is not None:
            if profile:
                with open(profile, 'w') as out:
                    json.dump(driver.execute_cdp_cmd('Profiler.stop', {})['profile'], out)
            return ms
        if time.time() > end:
            raise AssertionError('the script did not end')


def timed_runs(browser, server, program, keys, runs, profile=None):
    """The native and browser times of `runs` runs each, the two sides taking turns so
    that both see the same load of the machine; with `profile`, one more browser run,
    not counted, is profiled into that file."""
    native, web = [], []
    for _ in range(runs):
        native.append(native_ms(program, keys))
        web.append(browser_ms(browser, server, program, keys))
    if profile:
        browser_ms(browser, server, program, keys, profile)
    return native, web


def main():
    only = sys.argv[3] if len(sys.argv) > 3 else ''
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    server, browser = site.Server(), site.Browser()
    try:
        print('| command | program | times | native ms | browser ms | ratio | ratio of the best | ratios of the turns |')
        print('|---|---|---|---|---|---|---|---|')
        base = {}
        profiles = os.environ.get('TORV_PROFILE')
        for number, (program, name, setup, command, times) in enumerate(CASES):
            if only not in name:
                continue
            profile = os.path.join(profiles, '%d.cpuprofile' % number) if profiles else None
            if (program, setup) not in base:
                native, web = timed_runs(browser, server, program, setup, runs)
                base[program, setup] = statistics.median(native), statistics.median(web)
            native, web = timed_runs(browser, server, program, setup + command * times, runs, profile)
            native = [(t - base[program, setup][0]) / times for t in native]
            web = [(t - base[program, setup][1]) / times for t in web]
            n, w = statistics.median(native), statistics.median(web)
            ratios = sorted(b / a for a, b in zip(native, web))
            print('| %s | %s | %d | %.4f | %.4f | %.2f | %.2f | %.2f-%.2f |' %
                  (name, program, times, n, w, w / n, min(web) / min(native), ratios[0], ratios[-1]), flush=True)
    finally:
        browser.close()
        server.close()


if __name__ == '__main__':
    main()
