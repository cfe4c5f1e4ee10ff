#include "totalistic_commands.h"

void commandTotalisticNumber() {}
void commandTotalisticDozen() {}
void commandEditTotalistic() {}
void commandWolfram() {}
void editTotalistic() {}
