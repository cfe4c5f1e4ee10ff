/*
 * Keeps the program's name and one cleanup hook, which failRun runs before it prints the message
 * and exits.
 */
#include "report.h"

#include <cstdio>
#include <cstdlib>

static const char* name = "torv";
static void (*cleanupHook)() = nullptr;

void setProgramName(const char* programName) { name = programName; }

const char* programName() { return name; }

void setFailureCleanup(void (*cleanup)()) { cleanupHook = cleanup; }

void failRun(int status, const std::string& message)
{
    if (cleanupHook) {
        auto hook = cleanupHook;
        // Cleared first, so a hook that itself calls failRun is not run again.
        cleanupHook = nullptr;
        hook();
    }
    std::fprintf(stderr, "%s: %s\n", name, message.c_str());
    std::exit(status);
}
