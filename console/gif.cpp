#include "gif.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "output_file.h"
#include "picture.h"
#include "screen.h"

namespace {

constexpr int CanvasWidth = TextColumns * 8;
constexpr int CanvasHeight = TextRows * 16;
constexpr int SamplesPerSecond = 25;
constexpr int CentisecondsPerSample = 100 / SamplesPerSecond;
constexpr int MaxDelay = 65535;  // centiseconds, the most one frame can state

}  // namespace

// A sample of the screen at its own size and the centiseconds it stays up.
struct GifRecorder::Frame {
    IndexedPicture picture;
    std::uint32_t version = 0;
    long delay = 0;
};

GifRecorder::GifRecorder() = default;

GifRecorder::~GifRecorder() { abandon(); }

bool GifRecorder::start(const std::string& path, int scale, int speed)
{
    abandon();
    scale_ = scale > 0 ? scale : 1;
    const std::string staging = stagingPath(path);
    encoder_ = GifEncoder::open(staging, CanvasWidth * scale_, CanvasHeight * scale_);
    if (!encoder_) {
        const int reason = errno;
        discardStaged(staging, path);
        errno = reason;
        return false;
    }
    path_ = path;
    staging_ = staging;
    // Time counts in units of 1/(50 speed) s, so that a generation (50 units), a
    // sample (2 speed) and a read (25 speed) are whole numbers of them.
    const std::uint64_t perSecond = 50 * static_cast<std::uint64_t>(speed > 0 ? speed : 1);
    generationTime_ = speed > 0 ? 50 : 0;
    readTime_ = perSecond / 2;
    samplePeriod_ = perSecond / SamplesPerSecond;
    now_ = 0;
    pending_.reset();
    written_.reset();
    failed_ = false;
    return true;
}

void GifRecorder::generation(const ScreenModel& model) { show(model, generationTime_); }

void GifRecorder::blockingRead(const ScreenModel& model) { show(model, readTime_); }

// The screen is up from now for `duration`: it is every sample taken in that time.
void GifRecorder::show(const ScreenModel& model, std::uint64_t duration)
{
    if (!encoder_)
        return;
    const std::uint64_t first = (now_ + samplePeriod_ - 1) / samplePeriod_;
    now_ += duration;
    const std::uint64_t end = (now_ + samplePeriod_ - 1) / samplePeriod_;
    if (end == first)
        return;
    sample(model);
    pending_->delay += static_cast<long>(end - first - 1) * CentisecondsPerSample;
}

void GifRecorder::sample(const ScreenModel& model)
{
    if (pending_ && pending_->version == model.version) {
        pending_->delay += CentisecondsPerSample;
        return;
    }
    auto frame = std::make_unique<Frame>();
    renderIndexed(model, frame->picture);
    frame->version = model.version;
    frame->delay = CentisecondsPerSample;
    if (pending_ && pending_->picture.index == frame->picture.index &&
        pending_->picture.colours == frame->picture.colours) {
        pending_->version = model.version;
        pending_->delay += CentisecondsPerSample;
        return;
    }
    if (pending_ && !writePending())
        failed_ = true;
    pending_ = std::move(frame);
}

// Writes the pending frame: the rectangle in which it differs from the frame written
// before it (all of it when the mode or colours changed), zoomed to the canvas.
bool GifRecorder::writePending()
{
    const IndexedPicture& picture = pending_->picture;
    const int zoom = scale_ * (CanvasWidth / picture.width);
    int left = 0, top = 0, right = picture.width, bottom = picture.height;
    if (written_ && written_->picture.width == picture.width && written_->picture.colours == picture.colours) {
        const std::vector<std::uint8_t>& before = written_->picture.index;
        right = bottom = -1;
        left = picture.width;
        top = picture.height;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (before[static_cast<size_t>(y) * picture.width + x] !=
                    picture.index[static_cast<size_t>(y) * picture.width + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        if (right < 0) {  // nothing changed: one pixel, to carry the delay
            left = top = 0;
            right = bottom = 1;
        }
    }
    long delay = pending_->delay;
    const int depth = picture.colours.size() > 4 ? 4 : 2;
    const int width = (right - left) * zoom, height = (bottom - top) * zoom;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &picture.index[static_cast<size_t>(top + y / zoom) * picture.width];
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = row[left + x / zoom];
    }
    bool ok = encoder_->image(static_cast<int>(std::min<long>(delay, MaxDelay)), left * zoom, top * zoom, width,
                              height, picture.colours, depth, pixels.data());
    // A delay longer than one frame can state goes on in repeats of its last pixel.
    delay -= std::min<long>(delay, MaxDelay);
    const std::vector<std::uint8_t> corner(static_cast<size_t>(zoom) * zoom, pixels.back());
    while (ok && delay > 0) {
        const long part = std::min<long>(delay, MaxDelay);
        delay -= part;
        ok = encoder_->image(static_cast<int>(part), (right - 1) * zoom, (bottom - 1) * zoom, zoom, zoom,
                             picture.colours, depth, corner.data());
    }
    written_ = std::move(pending_);
    return ok;
}

bool GifRecorder::finish(const ScreenModel& model)
{
    if (!encoder_)
        return true;
    if (!pending_ || pending_->version != model.version)
        blockingRead(model);
    bool ok = !failed_ && (!pending_ || writePending());
    ok = encoder_->close() && ok;
    encoder_.reset();
    if (ok && commitStaged(staging_, path_))
        return true;
    const int reason = errno != 0 ? errno : EIO;
    discardStaged(staging_, path_);
    errno = reason;
    return false;
}

void GifRecorder::abandon()
{
    if (!encoder_)
        return;
    encoder_.reset();
    discardStaged(staging_, path_);
}
