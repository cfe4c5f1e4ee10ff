"""The module against the programs: for the same rule and line, torv computes what the
programs show headless (evolution pixels, header numbers, panel numbers, listings)."""
import re

import numpy as np
import pytest

import torv
from headless import run

# name: (k, r)
PROGRAMS = {"bench41": (4, 1), "bench31": (3, 1), "bench21": (2, 1), "bench22": (2, 2), "view23": (2, 3),
            "view22": (2, 2), "view42": (4, 2), "view43": (4, 3), "view33": (3, 3), "view32": (3, 2)}
WORKBENCH = ["bench41", "bench31", "bench21", "bench22"]
# The generation limit of each workbench program's block charts.
CHART_GENERATIONS = {"bench41": 56, "bench31": 48, "bench21": 48, "bench22": 48}
RULE110 = "01110110"


def digits(text):
    return np.array([int(c) for c in text], dtype=np.uint8)


def rule_keys(rule):
    return "r" + "".join(str(d) for d in rule) + "{cr}"


@pytest.mark.parametrize("program", sorted(PROGRAMS))
def test_evolution_is_the_screen(program):
    k, r = PROGRAMS[program]
    before, screen = run(program, " {dump}g")
    line = before.state["line"]
    shown = np.array([[int(c) for c in row] for row in screen.pixels[8:200]], dtype=np.uint8)
    if before.state["rule"] != "-":
        assert (torv.evolve(k, r, before.state["rule"], line, 191) == shown).all()
    else:
        assert (torv.evolve_totalistic(k, r, before.state["totalistic"], line, 191) == shown).all()
        expanded = torv.expand_totalistic(before.state["totalistic"], k, r)
        assert (torv.evolve(k, r, expanded, line, 191) == shown).all()


def test_rings_of_any_length_wrap_around():
    # One cell alive on rings of 7 and 320 cells: rule 110 grows it leftwards and
    # the ends meet.
    for length in (7, 320):
        line = np.zeros(length, dtype=np.uint8)
        line[0] = 1
        rows = torv.evolve(2, 1, torv.wolfram_rule(110), line, 3)
        assert rows.shape == (4, length)
        assert list(rows[1][[-1, 0, 1]]) == [1, 1, 0]
        assert list(rows[2][[-2, -1, 0, 1]]) == [1, 1, 1, 0]


def text(states):
    return "".join(map(str, states))


@pytest.mark.parametrize("program,number", [("bench21", 110), ("bench22", 48879)])
def test_wolfram_numbers_are_command_w(program, number):
    k, r = PROGRAMS[program]
    (frame,) = run(program, f" w{number}{{cr}}")
    assert text(torv.wolfram_rule(number, r)) == frame.state["rule"]
    assert torv.rule_number(frame.state["rule"], 2) == number


@pytest.mark.parametrize("program,number", [("bench41", 1234), ("bench31", 1234), ("bench21", 11), ("bench22", 45)])
def test_totalistic_numbers_are_command_at(program, number):
    k, r = PROGRAMS[program]
    (frame,) = run(program, f" @{number}{{cr}}")
    assert text(torv.totalistic_rule(number, k, r)) == frame.state["totalistic"]
    assert text(torv.expand_totalistic(frame.state["totalistic"], k, r)) == frame.state["rule"]
    assert torv.totalistic_number(frame.state["totalistic"], k) == number


@pytest.mark.parametrize("program", ["bench41", "bench31", "bench21", "bench22", "view22", "view23"])
def test_symmetrise_is_command_y(program):
    k, r = PROGRAMS[program]
    before, after = run(program, " {dump}Y")
    assert text(torv.symmetrise(before.state["rule"], k, r)) == after.state["rule"]


def numbers(text):
    return [float(v) for v in re.findall(r"\d:\s*(\d\.\d+)", text)]


def shown(values, decimals):
    return [f"{v:.{decimals}f}" for v in values]


@pytest.mark.parametrize("program", WORKBENCH)
def test_a_priori_is_the_panel(program):
    k, r = PROGRAMS[program]
    frame = run(program, " ta")[0]
    state, shift = torv.a_priori(k, r, frame.state["rule"])
    panel = [re.match(r"^\s*(\d|lleft|left|still|right|rright)\s*-\s*(\d\.\d\d)", row) for row in frame.text]
    values = [m.group(2) for m in panel if m]
    # The panel names the shifts by where a pattern moves: "left" copies the rightmost cell.
    assert values == shown(state, 2) + shown(shift[::-1], 2)


@pytest.mark.parametrize("program,order", [(p, n) for p in WORKBENCH for n in range(1, 6 if PROGRAMS[p][0] > 2 else 7)])
def test_block_estimates_are_the_charts(program, order):
    k, r = PROGRAMS[program]
    frame = run(program, f" t{order}")[0]
    rows = torv.block_estimate(k, r, frame.state["rule"], order, CHART_GENERATIONS[program])
    first_cell = rows[-1].reshape(k, -1).sum(axis=1)
    (result,) = [row for row in frame.text if f"({order}-bl" in row]
    assert shown(numbers(result), 3) == shown(first_cell, 3)


@pytest.mark.parametrize("program,keys,steps", [
    ("bench41", "m", 1), ("bench31", "m", 1), ("bench21", "M", 50), ("bench22", "M", 50), ("bench22", "m", 1)])
def test_monte_carlo_is_the_panel(program, keys, steps):
    k, r = PROGRAMS[program]
    before, after = run(program, " {dump}t" + keys)
    states, pairs = torv.monte_carlo(k, r, before.state["rule"], before.state["line"], steps)
    panel = [row for row in after.text if re.search(r"\d:\d\.\d{3}", row)]
    assert shown(numbers(panel[0]), 3) == shown(states[-1], 3)
    if k == 2:
        assert shown(numbers(panel[1]), 3) == shown(pairs[-1].ravel(), 3)
    assert np.isclose(pairs.sum(axis=(1, 2)), 1).all() and np.allclose(states, pairs.sum(axis=1))


def listing(frame):
    """The paths a listing shows: rows 2.. of the text window, "&" continuing a path."""
    paths, path = [], []
    for row in frame.text[2:]:
        words = row[:15].split()
        if not words or words[0] in ("pass4", "Pass4"):  # the status left by an empty listing
            break
        path += [w for w in words if w != "&"]
        if words[-1] != "&":
            paths.append(" ".join(path))
            path = []
    assert not any("press any key" in row for row in frame.text)
    return paths


@pytest.mark.parametrize("program,setup,key,call", [
    ("bench21", rule_keys(RULE110), "b", lambda k, r, rule: torv.still(k, r, rule)),
    ("bench21", rule_keys(RULE110), "F", lambda k, r, rule: torv.precursors(k, r, rule, 0)),
    ("bench21", rule_keys(RULE110), "e", lambda k, r, rule: torv.cycles(k, r, rule, 2, -1)),
    ("bench21", "w54{cr}", "g", lambda k, r, rule: torv.cycles(k, r, rule, 2, 1)),
    ("bench21", "w18{cr}", "i", lambda k, r, rule: torv.cycles(k, r, rule, 3, -3)),
    ("bench21", "w30{cr}", "G", lambda k, r, rule: torv.precursors(k, r, rule, 1)),
    ("bench31", "#2{cr}", "b", lambda k, r, rule: torv.still(k, r, rule)),
    ("bench31", "#3{cr}", "H", lambda k, r, rule: torv.precursors(k, r, rule, 1)),
    ("bench31", "#3{cr}", "I", lambda k, r, rule: torv.precursors(k, r, rule, 2)),
    ("bench31", "#4{cr}", "d", lambda k, r, rule: torv.cycles(k, r, rule, 2, -2)),
    ("bench41", "#2{cr}", "f", lambda k, r, rule: torv.still(k, r, rule)),
    ("bench41", "#5{cr}", "c", lambda k, r, rule: torv.precursors(k, r, rule, 2)),
    ("bench22", "#2{cr}", "e", lambda k, r, rule: torv.still(k, r, rule)),
    ("bench22", "#3{cr}", "b", lambda k, r, rule: torv.precursors(k, r, rule, 1)),
    ("bench22", "#6{cr}", "h", lambda k, r, rule: torv.cycles(k, r, rule, 2, -4)),
])
def test_de_bruijn_listings_are_the_menu(program, setup, key, call):
    k, r = PROGRAMS[program]
    frame = run(program, " " + setup + "d" + key)[0]
    assert call(k, r, frame.state["rule"]) == listing(frame)


def test_debruijn_holds_the_paths_of_cycles():
    rule = torv.wolfram_rule(54)
    graph = torv.debruijn(2, 1, rule, 2, 1)
    words = {w for w, _, _ in graph["edges"]}
    listed = {int(w.replace("-", ""), 2) for path in torv.cycles(2, 1, rule, 2, 1) for w in path.split()}
    assert words == listed and graph["word_length"] == 5
    assert all(a == w // 2 and b == w % 16 for w, a, b in graph["edges"])
    assert list(graph["nodes"]) == sorted({n for _, a, b in graph["edges"] for n in (a, b)})


def test_mean_field_is_the_first_block_order():
    # One mean-field step from p is one generation of the order-1 estimate from p.
    for k, r in [(2, 1), (3, 2), (4, 1)]:
        rng = np.random.default_rng(k * 10 + r)
        rule = rng.integers(0, k, k ** (2 * r + 1))
        uniform = np.full(k, 1 / k)
        rows = torv.block_estimate(k, r, rule, 1, 1)
        assert np.allclose(torv.mean_field(k, r, rule, uniform), rows[1])
        assert np.isclose(torv.mean_field(k, r, rule, uniform).sum(), 1)
    assert list(torv.mean_field(2, 1, torv.wolfram_rule(110), [1, 0])) == [1, 0]


def test_numbers_beyond_the_programs():
    big = 2 ** 127 + 2 ** 64 + 5
    assert torv.rule_number(torv.wolfram_rule(big, 3), 2) == big
    rule = np.random.default_rng(1).integers(0, 4, 4 ** 7)
    assert (torv.wolfram_rule(0, 3) == 0).all() and len(torv.wolfram_rule(1, 3)) == 128
    assert (torv.totalistic_rule(torv.totalistic_number(rule[:22], 4), 4, 3) == rule[:22]).all()
    assert torv.rule_number(rule, 4) % 4 ** 40 == sum(int(d) * 4 ** i for i, d in enumerate(rule[:40]))


RULE = torv.wolfram_rule(110)


@pytest.mark.parametrize("call,message", [
    (lambda: torv.evolve(5, 1, RULE, [0], 1), "k must be"),
    (lambda: torv.evolve(2, 4, RULE, [0], 1), "r must be"),
    (lambda: torv.evolve(2, 1, RULE[:7], [0], 1), "8 entries"),
    (lambda: torv.evolve(2, 1, RULE, [0, 2], 1), "not a state"),
    (lambda: torv.evolve(2, 1, "0111011x", [0], 1), "not a state"),
    (lambda: torv.evolve(2, 1, RULE, [-1], 1), "not a state"),
    (lambda: torv.evolve(2, 1, RULE, [], 1), "at least one cell"),
    (lambda: torv.evolve(2, 1, RULE, [[0, 1]], 1), "one-dimensional"),
    (lambda: torv.evolve(2, 1, RULE, [0], -1), "generations"),
    (lambda: torv.evolve_totalistic(3, 1, "0120", [0], 1), "7 entries"),
    (lambda: torv.wolfram_rule(256), "0 to 255"),
    (lambda: torv.wolfram_rule(-1), "0 to 255"),
    (lambda: torv.totalistic_rule(3 ** 7, 3, 1), "0 to 2186"),
    (lambda: torv.rule_number([0] * 9, 2), "fits no radius"),
    (lambda: torv.totalistic_number([0] * 5, 3), "fits no radius"),
    (lambda: torv.mean_field(2, 1, RULE, [1, 0, 0]), "probabilities"),
    (lambda: torv.block_estimate(2, 1, RULE, 0, 5), "order"),
    (lambda: torv.block_estimate(4, 3, [0] * 4 ** 7, 9, 5), "too many"),
    (lambda: torv.precursors(2, 1, RULE, 2), "state must be"),
    (lambda: torv.cycles(2, 1, RULE, -1, 0), "period"),
    (lambda: torv.cycles(2, 1, RULE, 0, 0), "period"),
    (lambda: torv.cycles(2, 1, RULE, 2, 3), "shift must be within -2..2"),
    (lambda: torv.debruijn(4, 3, [0] * 4 ** 7, 2, 0), "too many"),
    (lambda: torv.monte_carlo(2, 1, RULE, [3], 1), "not a state"),
])
def test_bad_arguments_raise_value_error(call, message):
    with pytest.raises(ValueError, match=message) as error:
        call()
    assert "\n" not in str(error.value)


def test_every_function_has_a_docstring():
    names = ["evolve", "evolve_totalistic", "wolfram_rule", "totalistic_rule", "expand_totalistic", "rule_number",
             "totalistic_number", "symmetrise", "mean_field", "block_estimate", "a_priori", "monte_carlo",
             "precursors", "still", "cycles", "debruijn"]
    for name in names:
        assert len(getattr(torv, name).__doc__) > 80, name
