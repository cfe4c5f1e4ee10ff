// PNG encoding of pictures, with no library: 8-bit RGB, each row filtered, compressed
// by deflate. Any decoder gives back the picture's pixels exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

// The whole PNG file of `picture`.
std::vector<std::uint8_t> encodePng(const Picture& picture);
