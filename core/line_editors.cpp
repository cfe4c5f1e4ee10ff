#include "line_editors.h"

void editLineGrid() {}
void editLineCursor() {}
