// The GIF records of both hosts: a GIF89a canvas with no global colour table, the
// looping extension, each image with its control extension and its own colour table,
// the pixels compressed by the GIF's variable-width LZW. (Our own rather than giflib's:
// the browser has no giflib, and a program that loads none starts faster.)
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "gif.h"

namespace {

constexpr int MaxCodes = 4096;  // codes of at most 12 bits

// Bytes of the LZW stream, in the GIF's sub-blocks of at most 255 bytes.
class BlockWriter {
public:
    explicit BlockWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void code(int value, int bits)
    {
        buffer_ |= static_cast<std::uint32_t>(value) << count_;
        count_ += bits;
        while (count_ >= 8) {
            byte(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    void finish()
    {
        if (count_ > 0)
            byte(static_cast<std::uint8_t>(buffer_));
        flush();
        out_.push_back(0);
    }

private:
    void byte(std::uint8_t value)
    {
        block_.push_back(value);
        if (block_.size() == 255)
            flush();
    }
    void flush()
    {
        if (block_.empty())
            return;
        out_.push_back(static_cast<std::uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// The pixels (indices below 2^depth) as the LZW data of an image, its minimum code
// size first. The table is a child per (code, pixel); when it holds all 4096 codes
// a clear code starts it again.
void compress(const std::uint8_t* pixels, std::size_t count, int depth, std::vector<std::uint8_t>& out)
{
    const int minimum = depth < 2 ? 2 : depth;
    const int clear = 1 << minimum, end = clear + 1, alphabet = 1 << minimum;
    out.push_back(static_cast<std::uint8_t>(minimum));
    BlockWriter writer(out);
    std::vector<std::int16_t> child(static_cast<std::size_t>(MaxCodes) * alphabet, -1);
    int next = clear + 2, bits = minimum + 1;
    writer.code(clear, bits);
    if (count == 0) {
        writer.code(end, bits);
        writer.finish();
        return;
    }
    int prefix = pixels[0];
    for (std::size_t i = 1; i < count; ++i) {
        const int pixel = pixels[i];
        std::int16_t& entry = child[static_cast<std::size_t>(prefix) * alphabet + pixel];
        if (entry >= 0) {
            prefix = entry;
            continue;
        }
        writer.code(prefix, bits);
        entry = static_cast<std::int16_t>(next++);
        // The decoder's table runs one entry behind ours: it widens its codes once
        // it holds 2^bits entries, which it does after reading this code's successor.
        if (next == (1 << bits) + 1 && bits < 12)
            ++bits;
        if (next == MaxCodes) {
            writer.code(clear, bits);
            std::fill(child.begin(), child.end(), -1);
            next = clear + 2;
            bits = minimum + 1;
        }
        prefix = pixel;
    }
    writer.code(prefix, bits);
    writer.code(end, bits);
    writer.finish();
}

void put16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

class LzwEncoder : public GifEncoder {
public:
    explicit LzwEncoder(std::FILE* file) : file_(file) {}
    ~LzwEncoder() override
    {
        if (file_)
            std::fclose(file_);
    }

    bool write(const std::vector<std::uint8_t>& bytes)
    {
        return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }

    bool image(int delay, int left, int top, int width, int height, const std::vector<std::uint32_t>& colours,
               int depth, const std::uint8_t* pixels) override
    {
        std::vector<std::uint8_t> out = {0x21, 0xF9, 4, 1 << 2};  // control: leave the image in place
        put16(out, delay);
        out.insert(out.end(), {0xFF, 0});  // no transparent colour: the index field unused, as giflib fills it
        out.push_back(0x2C);
        put16(out, left);
        put16(out, top);
        put16(out, width);
        put16(out, height);
        out.push_back(static_cast<std::uint8_t>(0x80 | (depth - 1)));  // a local colour table
        for (int i = 0; i < 1 << depth; ++i) {
            const std::uint32_t colour = i < static_cast<int>(colours.size()) ? colours[i] : 0;
            out.insert(out.end(), {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                   static_cast<std::uint8_t>(colour)});
        }
        compress(pixels, static_cast<std::size_t>(width) * height, depth, out);
        return write(out);
    }

    bool close() override
    {
        const bool written = write({0x3B});
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!written && errno == 0)
            errno = EIO;
        return written && closed;
    }

private:
    std::FILE* file_;
};

}  // namespace

std::unique_ptr<GifEncoder> GifEncoder::open(const std::string& path, int width, int height)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return nullptr;
    auto encoder = std::make_unique<LzwEncoder>(file);
    std::vector<std::uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
    put16(header, width);
    put16(header, height);
    // 8 bits of colour resolution, no global table (its size field 7, as giflib writes
    // it, so that the files are byte for byte those giflib made before).
    header.insert(header.end(), {0x77, 0, 0});
    // Played in a loop, as animations of this kind are shown.
    header.insert(header.end(),
                  {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    if (!encoder->write(header)) {
        encoder.reset();
        errno = errno != 0 ? errno : EIO;
        return nullptr;
    }
    return encoder;
}
