// The one reporter at the edge: "program: message" on standard error, then exit.
#pragma once

#include <string>

void setProgramName(const char* name);
const char* programName();
// Runs the cleanup registered by a backend, reports and exits with `status`.
[[noreturn]] void failRun(int status, const std::string& message);
void setFailureCleanup(void (*cleanup)());
