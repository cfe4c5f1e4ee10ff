// The workbench commands that set the rule from totalistic and Wolfram numbers: @nn,
// T and wnn, each with its own redraw of the header.
#pragma once

void commandTotalisticNumber();  // @nn
void commandEditTotalistic();    // T, also the totalistic number where the program shows it
void commandWolfram();           // wnn (bench21, bench22)
