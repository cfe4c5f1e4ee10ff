#include "host.h"

Host host;

bool keyAvailable() { return host.keyAvailable(); }

KeyCode readKey() { return host.readKey(); }

void waitAtStartScreen() { host.waitAtStartScreen(); }

void paceGeneration() { host.paceGeneration(); }

std::uint16_t readNumber()
{
    std::uint16_t value = 0;
    for (;;) {
        const KeyCode key = readKey();
        if (key < '0' || key > '9')
            return value;
        value = static_cast<std::uint16_t>(value * 10 + (key - '0'));
    }
}
