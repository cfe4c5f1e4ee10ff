// OUT_OF_LINE: a function the compilers must not inline. Binaryen, which optimises the
// browser build after the compiler, inlines every function that has one caller
// whatever the compiler was told, unless the function is exported; so in the browser
// build such a function is exported too.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#define OUT_OF_LINE EMSCRIPTEN_KEEPALIVE __attribute__((noinline))
#else
#define OUT_OF_LINE __attribute__((noinline))
#endif
