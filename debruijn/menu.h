// The de Bruijn menu of the workbench programs (command d).
#pragma once

void deBruijnMenu();
