// A host for unit tests: keys come from a string, polls find nothing.
#pragma once

#include <string>

#include "console/host.h"

void useFakeKeyboard(const std::string& keys);
std::string remainingFakeKeys();
