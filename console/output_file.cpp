/*
 * Asks stat whether the target already exists as something other than a regular file; equal
 * staging and final names then mean that it is written in place.
 */
#include "output_file.h"

#include <cstdio>
#include <sys/stat.h>

std::string stagingPath(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return path;
    return path + ".partial";
}

bool commitStaged(const std::string& staging, const std::string& path)
{
    return staging == path || std::rename(staging.c_str(), path.c_str()) == 0;
}

void discardStaged(const std::string& staging, const std::string& path)
{
    if (staging != path)
        std::remove(staging.c_str());
}
