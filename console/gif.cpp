#include "gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "picture.h"
#include "screen.h"

namespace {

constexpr int CanvasWidth = TextColumns * 8;
constexpr int CanvasHeight = TextRows * 16;
constexpr int SamplesPerSecond = 25;
constexpr int CentisecondsPerSample = 100 / SamplesPerSecond;
constexpr int MaxDelay = 65535;  // centiseconds, the most one frame can state

} // namespace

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
    const std::string partial = path + ".partial";
    // Opened here rather than by giflib, which would make the file readable by its
    // owner alone: an animation is made to be shared.
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0)
        return false;
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(descriptor, &error);
    if (!gif) {
        close(descriptor);
        std::remove(partial.c_str());
        errno = EIO;
        return false;
    }
    scale_ = scale > 0 ? scale : 1;
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, CanvasWidth * scale_, CanvasHeight * scale_, 8, 0, nullptr) == GIF_ERROR) {
        EGifCloseFile(gif, &error);
        std::remove(partial.c_str());
        errno = EIO;
        return false;
    }
    // Played in a loop, as animations of this kind are shown.
    static const GifByteType loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType forever[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof loop, loop);
    EGifPutExtensionBlock(gif, sizeof forever, forever);
    EGifPutExtensionTrailer(gif);
    gif_ = gif;
    path_ = path;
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
    if (!gif_)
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
    if (pending_ && pending_->picture.index == frame->picture.index && pending_->picture.colours == frame->picture.colours) {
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
    // A delay longer than one frame can state is split over repeats of its last pixel.
    const int depth = picture.colours.size() > 4 ? 4 : 2;
    ColorMapObject* map = GifMakeMapObject(1 << depth, nullptr);
    if (!map)
        return false;
    for (size_t i = 0; i < picture.colours.size(); ++i) {
        map->Colors[i].Red = static_cast<GifByteType>(picture.colours[i] >> 16);
        map->Colors[i].Green = static_cast<GifByteType>(picture.colours[i] >> 8);
        map->Colors[i].Blue = static_cast<GifByteType>(picture.colours[i]);
    }
    bool ok = true;
    const int width = (right - left) * zoom;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    bool first = true;
    while (ok && (first || delay > 0)) {
        const long part = std::min<long>(delay, MaxDelay);
        delay -= part;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = static_cast<int>(part);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR;
        const int l = first ? left : right - 1, t = first ? top : bottom - 1;
        const int w = first ? right - left : 1, h = first ? bottom - top : 1;
        ok = ok && EGifPutImageDesc(gif_, l * zoom, t * zoom, w * zoom, h * zoom, false, map) != GIF_ERROR;
        for (int y = t * zoom; ok && y < (t + h) * zoom; ++y) {
            const std::uint8_t* row = &picture.index[static_cast<size_t>(y / zoom) * picture.width];
            for (int x = 0; x < w * zoom; ++x)
                line[x] = row[l + x / zoom];
            ok = EGifPutLine(gif_, line.data(), w * zoom) != GIF_ERROR;
        }
        first = false;
    }
    GifFreeMapObject(map);
    written_ = std::move(pending_);
    return ok;
}

bool GifRecorder::finish(const ScreenModel& model)
{
    if (!gif_)
        return true;
    if (!pending_ || pending_->version != model.version)
        blockingRead(model);
    bool ok = !failed_ && (!pending_ || writePending());
    int error = 0;
    ok = EGifCloseFile(gif_, &error) != GIF_ERROR && ok;
    gif_ = nullptr;
    const std::string partial = path_ + ".partial";
    if (ok && std::rename(partial.c_str(), path_.c_str()) == 0)
        return true;
    const int reason = errno != 0 ? errno : EIO;
    std::remove(partial.c_str());
    errno = reason;
    return false;
}

void GifRecorder::abandon()
{
    if (!gif_)
        return;
    int error = 0;
    EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    std::remove((path_ + ".partial").c_str());
}
