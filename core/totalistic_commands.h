// The commands that set the rule from totalistic and Wolfram numbers: @nn, $nn, T, wnn.
#pragma once

void commandTotalisticNumber();  // @nn, with its own header redraw
void commandTotalisticDozen();   // $nn: twelve screens, then text mode
void commandEditTotalistic();    // T, with its own redraw of the header and number
void commandWolfram();           // wnn (bench21, bench22)

// The totalistic-rule editor, as the running program places it (also the two-state
// compact programs' command t): draws the sum header and "rule: " with the digits of
// TotalisticRule, then edits them until carriage return or a move past the last
// digit. It neither expands the rule nor touches the number displays; programs
// without a complete rule return at once.
void editTotalistic();
