#include "menu.h"

void probabilityMenu() {}
