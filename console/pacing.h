// The pace of an evolution screen, shared by the hosts that show one: generation n is
// shown no earlier than n / speed seconds after the screen began. `Ms` is the host's
// clock in milliseconds (whole or fractional).
#pragma once

template <typename Ms>
struct GenerationPace {
    Ms start = 0, count = 0, last = 0;
    bool started = false;

    // The time at which the generation just drawn may be shown. A gap of more than a
    // quarter of a second since the last one (a new screen, a prompt) restarts the clock.
    Ms deadline(Ms now, int speed)
    {
        if (!started || now - last > 250) {
            start = now;
            count = 0;
            started = true;
        }
        ++count;
        return start + count * 1000 / static_cast<Ms>(speed);
    }
    // The generation has been shown at `now`.
    void shown(Ms now) { last = now; }
};
