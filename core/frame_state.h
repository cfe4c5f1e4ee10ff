// The "state" block of a frame: rule, totalistic, line and (with marks) marks.
#pragma once

#include <string>

void writeCoreState(std::string& out);
