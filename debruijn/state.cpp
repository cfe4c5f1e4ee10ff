/*
 * Defines the one object that the header's extern declaration refers to.
 */
#include "state.h"

DeBruijnState deBruijn;
