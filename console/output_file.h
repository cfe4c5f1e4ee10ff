// Output files made whole or not at all: written under a staging name, PATH.partial,
// and renamed to PATH once complete, so that a failed write (a full disk, a size limit)
// leaves no cut-off file under PATH. An existing PATH that is no regular file (a device
// such as /dev/null, a pipe) is written in place: renaming over it would put a file in
// the device's stead, and its folder is seldom ours to write in.
#pragma once

#include <string>

// The name to write the output for `path` under.
std::string stagingPath(const std::string& path);
// Gives the output written under `staging` its name `path`; false (errno set) when the
// rename fails.
bool commitStaged(const std::string& staging, const std::string& path);
// Removes what was written under `staging` (nothing when that is `path` itself).
void discardStaged(const std::string& staging, const std::string& path);
