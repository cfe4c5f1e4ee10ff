/*
 * Installs host hooks that serve keys from one shared string, shortened by each read; installing
 * again replaces whatever was left.
 */
#include "fake_keyboard.h"

#include <stdexcept>

static std::string pending;

static bool fakeKeyAvailable() { return false; }

static KeyCode fakeReadKey()
{
    // Throwing gets a test out of an editor loop that keeps asking for keys.
    if (pending.empty())
        throw std::runtime_error("the test ran out of keys");
    const KeyCode key = static_cast<KeyCode>(pending[0]);
    pending.erase(0, 1);
    return key;
}

static void fakeWait() {}

void useFakeKeyboard(const std::string& keys)
{
    pending = keys;
    host.keyAvailable = fakeKeyAvailable;
    host.readKey = fakeReadKey;
    host.waitAtStartScreen = fakeWait;
    host.paceGeneration = fakeWait;
}

std::string remainingFakeKeys() { return pending; }
