// Animated GIF recordings of the screen, timed by simulated time so that a run gives
// the same animation wherever it runs: an evolution screen advances 1/speed s per
// generation (no time at speed 0), a blocking read holds the screen 0.5 s, and the
// screen is sampled at 25 frames a second. Identical samples make one longer frame;
// each frame after the first stores only the rectangle that changed, in the colours
// of its screen (4 in graphics mode, 16 in text mode).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct ScreenModel;
struct GifFileType;

class GifRecorder {
public:
    GifRecorder();
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Starts a recording into PATH (written as PATH.partial until finish). `scale` as
    // for the pictures (0: 640x400), `speed` the generations per second. False, with
    // errno set, when the file cannot be made.
    bool start(const std::string& path, int scale, int speed);
    bool recording() const { return gif_ != nullptr; }
    const std::string& path() const { return path_; }

    // The screen as it stands is shown for the time of one generation / one read.
    void generation(const ScreenModel& model);
    void blockingRead(const ScreenModel& model);
    // Ends the recording with the screen as it stands; false (errno set) when the
    // file could not be written, and then no file is left under its name.
    bool finish(const ScreenModel& model);
    // Drops the recording and its partial file (a run that fails).
    void abandon();

private:
    struct Frame;
    void show(const ScreenModel& model, std::uint64_t duration);
    void sample(const ScreenModel& model);
    bool writePending();

    GifFileType* gif_ = nullptr;
    std::string path_;
    int scale_ = 1;
    std::uint64_t generationTime_ = 0, readTime_ = 0, samplePeriod_ = 1;
    std::uint64_t now_ = 0;  // in units of 1/(50 * speed) s
    std::unique_ptr<Frame> pending_, written_;
    bool failed_ = false;
};
