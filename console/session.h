// What a run keeps besides its screen, the same in the window and headless: the seed
// of the start screen, the session as a key script, the GIF animation and the strip.
// The console operations report to it (console/keyboard.cpp); the hosts start and
// finish it.
#pragma once

#include <cstdint>
#include <string>

struct RecordingOptions {
    bool seeded = false;
    std::uint32_t seed = 0;  // steps the start screen advances the generator
    int scale = 0;           // pictures, GIF and strip at 640N x 400N; 0: their own size
    int speed = 96;          // generations per second of the GIF's simulated time
    std::string gifPath;     // empty: none
    std::string stripPath;   // empty: none
};

// Opens the GIF and the strip; reports and exits 1 when one cannot be written.
void startRecording(const RecordingOptions& options);
const RecordingOptions& recordingOptions();
// Writes the GIF and the strip (once; later calls do nothing). Reports and exits 1
// when one cannot be written.
void finishRecording();
// Drops them without writing (a run that fails).
void abandonRecording();

// The session so far as a key script that replays it.
std::string sessionScript();

// A GIF recording started while the run goes (F11 in the window). False with errno
// set when the file cannot be made; stopping writes it, false with errno set on failure.
bool gifRecording();
std::string gifPath();
bool startGif(const std::string& path);
bool stopGif();

// The start screen has waited as long as `steps` of the random generator: advances
// it (the steps of one start screen add up).
void startScreenWaited(std::uint64_t steps);

// Reports from the console operations.
void recordPoll(bool found);
void recordKey(std::uint8_t code);
void recordBlockingRead();
void recordGeneration();
void recordEvolutionRow(int row);
