// Animated GIF recordings of the screen, timed by simulated time so that a run gives
// the same animation wherever it runs: an evolution screen advances 1/speed s per
// generation (no time at speed 0), a blocking read holds the screen 0.5 s, and the
// screen is sampled at 25 frames a second. Identical samples make one longer frame;
// each frame after the first stores only the rectangle that changed, in the colours
// of its screen (4 in graphics mode, 16 in text mode).
//
// The recorder decides what the animation holds; a GifEncoder writes it as GIF
// records, with an LZW coder of our own in both hosts (gif_encoder_lzw.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ScreenModel;

class GifEncoder {
public:
    // Creates `path` (readable by all: an animation is made to be shared) and writes
    // the GIF89a header of a width x height canvas with no global colour table,
    // played in a loop. Null, with errno set, when the file cannot be made or the
    // header not written (what was made is the caller's to remove).
    static std::unique_ptr<GifEncoder> open(const std::string& path, int width, int height);
    // An encoder dropped before close leaves an unfinished file.
    virtual ~GifEncoder() = default;
    // One image, shown `delay` centiseconds and left in place: the rectangle at
    // (left, top) of width x height, in a colour table of 2^depth entries (`colours`
    // first, black after), its pixels row by row as indices into it.
    virtual bool image(int delay, int left, int top, int width, int height, const std::vector<std::uint32_t>& colours,
                       int depth, const std::uint8_t* pixels) = 0;
    // Writes the trailer and closes the file; false, with errno set, on failure.
    virtual bool close() = 0;
};

class GifRecorder {
public:
    GifRecorder();
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // Starts a recording into PATH (staged as output_file.h says until finish). `scale` as
    // for the pictures (0: 640x400), `speed` the generations per second. False, with
    // errno set, when the file cannot be made.
    bool start(const std::string& path, int scale, int speed);
    bool recording() const { return encoder_ != nullptr; }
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

    std::unique_ptr<GifEncoder> encoder_;
    std::string path_, staging_;
    int scale_ = 1;
    std::uint64_t generationTime_ = 0, readTime_ = 0, samplePeriod_ = 1;
    std::uint64_t now_ = 0;  // in units of 1/(50 * speed) s
    std::unique_ptr<Frame> pending_, written_;
    bool failed_ = false;
};
