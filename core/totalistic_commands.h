// The commands that set the rule from totalistic and Wolfram numbers: @nn, $nn, T, wnn.
#pragma once

void commandTotalisticNumber();  // @nn
void commandTotalisticDozen();   // $nn: twelve screens, then text mode
void commandEditTotalistic();    // T, with its own redraw of the header and number
void commandWolfram();           // wnn (bench21, bench22)

// The totalistic-rule editor on the "rule: " row of the sum header, as the running
// program places it (also the two-state compact programs' command t).
void editTotalistic();
