// The strip: every generation row that evolution screens draw, one after another, as
// one picture of 320 columns and one row per generation, each row in the colours of
// the palette it was drawn in.
#pragma once

#include <string>

#include "picture.h"

struct ScreenModel;

class StripRecorder {
public:
    // False, with errno set, when PATH cannot be written.
    bool start(const std::string& path, int scale);
    bool recording() const { return !path_.empty(); }
    // Pixel row `row` of the screen has been drawn as a generation.
    void addRow(const ScreenModel& model, int row);
    // Writes the strip (one black row when no generation was drawn: a PNG cannot be
    // empty); false with errno set when it cannot be written, and then no file is
    // left under its name.
    bool finish();

private:
    std::string path_;
    int scale_ = 0;
    Picture strip_;
};
