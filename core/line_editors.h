// Command l: the grid editor (bench41, bench31) and the cursor editor (the others).
#pragma once

void editLineGrid();
void editLineCursor();
