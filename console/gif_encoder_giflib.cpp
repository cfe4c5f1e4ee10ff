// The GIF records of the native build, written by giflib.
#include <gif_lib.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "gif.h"

namespace {

// Writes a GIF through one giflib handle, which open creates with the screen descriptor and loop
// extension already written. Each image call then appends a control extension, an image descriptor
// with its own colour table and the pixel lines, and close ends the file. The encoder owns the
// handle: close clears it, so the destructor closes only a file that was never finished.
class GiflibEncoder : public GifEncoder {
public:
    explicit GiflibEncoder(GifFileType* gif) : gif_(gif) {}
    ~GiflibEncoder() override
    {
        int error = 0;
        if (gif_)
            EGifCloseFile(gif_, &error);
    }

    bool image(int delay, int left, int top, int width, int height, const std::vector<std::uint32_t>& colours,
               int depth, const std::uint8_t* pixels) override
    {
        // The table has 2^depth zeroed entries, so those past the given colours stay black;
        // colours must hold no more than that (4 at depth 2).
        ColorMapObject* map = GifMakeMapObject(1 << depth, nullptr);
        if (!map)
            return false;
        // Colours are 0xRRGGBB: 0xAA5500 gives red 0xAA, green 0x55, blue 0.
        for (size_t i = 0; i < colours.size(); ++i) {
            map->Colors[i].Red = static_cast<GifByteType>(colours[i] >> 16);
            map->Colors[i].Green = static_cast<GifByteType>(colours[i] >> 8);
            map->Colors[i].Blue = static_cast<GifByteType>(colours[i]);
        }
        GraphicsControlBlock control{};
        // Later images may cover only the changed rectangle, so what is already drawn has to stay.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The control extension applies to the image that follows it, so it goes before the
        // descriptor. After a failure the remaining writes are skipped, but the map is still
        // freed.
        bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR;
        ok = ok && EGifPutImageDesc(gif_, left, top, width, height, false, map) != GIF_ERROR;
        // giflib takes its lines as writable pixels, though it only reads them.
        std::vector<GifPixelType> line(static_cast<size_t>(width));
        for (int y = 0; ok && y < height; ++y) {
            line.assign(pixels + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y + 1) * width);
            ok = EGifPutLine(gif_, line.data(), width) != GIF_ERROR;
        }
        GifFreeMapObject(map);
        return ok;
    }

    bool close() override
    {
        int error = 0;
        const bool ok = EGifCloseFile(gif_, &error) != GIF_ERROR;
        // Cleared even when closing failed, so that the destructor does not close the handle
        // again.
        gif_ = nullptr;
        if (!ok && errno == 0)
            errno = EIO;
        return ok;
    }

private:
    GifFileType* gif_;
};

}  // namespace

std::unique_ptr<GifEncoder> GifEncoder::open(const std::string& path, int width, int height)
{
    // Opened here rather than by giflib, which would make the file readable by its
    // owner alone.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0)
        return nullptr;
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(descriptor, &error);
    // Without a handle the descriptor is still ours to close; afterwards EGifCloseFile closes it.
    if (!gif) {
        ::close(descriptor);
        std::remove(path.c_str());
        errno = EIO;
        return nullptr;
    }
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR) {
        EGifCloseFile(gif, &error);
        std::remove(path.c_str());
        errno = EIO;
        return nullptr;
    }
    // Played in a loop, as animations of this kind are shown.
    static const GifByteType loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block id 1, then a 16-bit loop count, low byte first; 0 repeats without end.
    static const GifByteType forever[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof loop, loop);
    EGifPutExtensionBlock(gif, sizeof forever, forever);
    EGifPutExtensionTrailer(gif);
    return std::make_unique<GiflibEncoder>(gif);
}
