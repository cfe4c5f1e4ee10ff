// libFuzzer target: the key-script parser takes text from the command line and files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeyScript script;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!parseKeyScript(text, script, error) && error.empty())
        __builtin_trap();  // a rejected script always says why
    return 0;
}
