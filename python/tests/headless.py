"""Runs the built programs headless and reads their frames (the --dump format)."""
import os
import subprocess

PROGRAM_DIR = os.environ.get("TORV_PROGRAM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))


class Frame:
    def __init__(self, lines):
        self.mode = int(lines[1].split()[1])
        text_at = lines.index("text") + 1
        self.text = lines[text_at:text_at + 25]
        self.pixels = []
        if "pixels" in lines:
            at = lines.index("pixels") + 1
            self.pixels = lines[at:at + 200]
        self.state = {}
        for line in lines[lines.index("state") + 1:lines.index("end")]:
            name, _, value = line.partition(" ")
            self.state[name] = value


def run(program, keys):
    """The frames of `program --headless --keys keys --dump -`."""
    out = subprocess.run([os.path.join(PROGRAM_DIR, program), "--headless", "--keys", keys, "--dump", "-"],
                         check=True, capture_output=True, text=True, timeout=60).stdout
    frames, current = [], None
    for line in out.split("\n"):
        if line.startswith("frame "):
            current = [line]
        elif current is not None:
            current.append(line)
            if line == "end":
                frames.append(Frame(current))
                current = None
    return frames
