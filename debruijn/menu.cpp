#include "menu.h"

void deBruijnMenu() {}
