/*
 * Pictures reach a common form here, one 0xRRGGBB word per pixel in row order, from either PNG
 * files or XWD window dumps. The two readers check their input and return an image with no pixels
 * on failure, passing the reason through an optional error string. The scaling, cropping and
 * comparing functions build new results and leave their inputs unchanged. They rely on `rgb`
 * holding exactly width times height entries, since pixels are addressed by computed index without
 * a bounds check.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

void fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
}

// Each byte is widened before its shift: a plain unsigned char would promote to int, where 0x80 or
// more shifted by 24 does not fit. The bytes 00 00 01 02 give 258.
std::uint32_t bigEndian(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The 8-bit value of the field `mask` selects in `pixel`.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask has no set bit, so the search for the lowest one below would never find its
    // end, and the final division would be by zero.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const std::uint32_t field = mask >> shift;
    // Scales the field so that its largest value becomes 255, whatever its width. With mask 0xF800
    // the shift is 11 and the field 31, so a stored 16 gives 16 * 255 / 31 = 131 and a stored 31
    // gives 255.
    return ((pixel >> shift) & field) * 255 / field;
}

}  // namespace

Image readPng(const std::string& path, std::string* error)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        fail(error, "cannot read " + path + ": " + png.message);
        return image;
    }
    // The format must be set between the two libpng calls: it makes libpng convert any input to
    // three bytes per pixel, and PNG_IMAGE_SIZE computes the buffer size from it.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, which the 3 * i indexing below relies on. This
    // call also releases libpng's read state, whether it succeeds or fails.
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        fail(error, "cannot decode " + path + ": " + png.message);
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    return image;
}

Image readXwd(const std::string& path, std::string* error)
{
    Image image;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes and so fails the length check below. The
    // parentheses around the first iterator keep this from being parsed as a function declaration.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t HeaderBytes = 100;  // 25 big-endian words
    if (data.size() < HeaderBytes) {
        fail(error, path + ": not an XWD file");
        return image;
    }
    auto word = [&](int index) { return bigEndian(&data[static_cast<size_t>(index) * 4]); };
    const std::uint32_t headerSize = word(0), version = word(1), format = word(2);
    const std::uint32_t width = word(4), height = word(5), byteOrder = word(7);
    const std::uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), visualClass = word(13);
    const std::uint32_t red = word(14), green = word(15), blue = word(16), colours = word(19);
    constexpr std::uint32_t ZPixmap = 2, TrueColor = 4, DirectColor = 5;
    // Both accepted classes store colours as masked fields of the pixel. The size limits hold the
    // result to 16384 * 16384 pixels, and the depth check leaves only whole-byte pixels of 3 or 4
    // bytes.
    if (version != 7 || format != ZPixmap || (visualClass != TrueColor && visualClass != DirectColor) ||
        (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 || width > 16384 || height > 16384) {
        fail(error, path + ": not a ZPixmap dump of a true-colour window");
        return image;
    }
    // Pixels follow the header, whose stated size includes the window name, and the colour entries
    // of 12 bytes each. A header of 107 bytes with 256 colours puts them at 107 + 3072 = 3179.
    const size_t start = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
    if (data.size() < start + static_cast<size_t>(bytesPerLine) * height) {
        fail(error, path + ": the XWD file is cut short");
        return image;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<size_t>(width) * height);
    const size_t bytes = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by the file's own line length, not by width * bytes, because a row
            // may end in padding.
            const unsigned char* p = &data[start + static_cast<size_t>(y) * bytesPerLine + x * bytes];
            std::uint32_t pixel = 0;
            // Byte order 0 means least significant byte first. The bytes 11 22 33 of a 24-bit
            // pixel become 0x332211 then, and 0x112233 otherwise.
            for (size_t b = 0; b < bytes; ++b)
                pixel |= static_cast<std::uint32_t>(p[byteOrder == 0 ? b : bytes - 1 - b]) << (8 * b);
            image.rgb[static_cast<size_t>(y) * width + x] =
                channel(pixel, red) << 16 | channel(pixel, green) << 8 | channel(pixel, blue);
        }
    return image;
}

bool writePng(const std::string& path, const Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(image.rgb.size() * 3);
    for (size_t i = 0; i < image.rgb.size(); ++i) {
        bytes[3 * i] = static_cast<unsigned char>(image.rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<unsigned char>(image.rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<unsigned char>(image.rgb[i]);
    }
    // The zeros ask for no 16-to-8-bit conversion and for tightly packed rows; libpng returns 0 on
    // failure, which becomes false.
    return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

Image scaleUp(const Image& image, int factor)
{
    Image scaled;
    scaled.width = image.width * factor;
    scaled.height = image.height * factor;
    scaled.rgb.resize(static_cast<size_t>(scaled.width) * scaled.height);
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.rgb[static_cast<size_t>(y) * scaled.width + x] = image.at(x / factor, y / factor);
    return scaled;
}

// Takes the top-left pixel of each block, so it undoes scaleUp by the same factor exactly.
// Leftover columns and rows are dropped: a width of 641 at factor 2 gives 320, and column 640 is
// not read. The factor must not be 0.
Image scaleDown(const Image& image, int factor)
{
    Image scaled;
    scaled.width = image.width / factor;
    scaled.height = image.height / factor;
    scaled.rgb.resize(static_cast<size_t>(scaled.width) * scaled.height);
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.rgb[static_cast<size_t>(y) * scaled.width + x] = image.at(x * factor, y * factor);
    return scaled;
}

// The rectangle is not clipped. A column past the right edge would index into the following row,
// so callers must keep x + width and y + height within the image.
Image crop(const Image& image, int x, int y, int width, int height)
{
    Image part;
    part.width = width;
    part.height = height;
    part.rgb.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            part.rgb[static_cast<size_t>(row) * width + column] = image.at(x + column, y + row);
    return part;
}

long differingPixels(const Image& a, const Image& b)
{
    // Shapes are compared, not just pixel counts: 320 x 200 against 640 x 100 reports 64000.
    // Taking the larger count keeps the result above zero when just one image is empty.
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.rgb.size(), b.rgb.size()));
    long count = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i)
        count += a.rgb[i] != b.rgb[i];
    return count;
}
