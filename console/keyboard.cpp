#include "host.h"
#include "session.h"

Host host;

// Every key the program reads and every poll are reported, so that the session can
// be saved as a key script and the GIF knows how long each screen stays up.
bool keyAvailable()
{
    const bool found = host.keyAvailable();
    recordPoll(found);
    return found;
}

KeyCode readKey()
{
    recordBlockingRead();
    const KeyCode key = host.readKey();
    recordKey(key);
    return key;
}

// A seed advances the generator before the wait, so a run that ends at the start
// screen shows it too.
void waitAtStartScreen()
{
    const RecordingOptions& options = recordingOptions();
    startScreenWaited(options.seeded ? options.seed : 0);
    host.waitAtStartScreen();
}

void paceGeneration()
{
    host.paceGeneration();
    recordGeneration();
}

void evolutionRowDrawn(int row) { recordEvolutionRow(row); }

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
