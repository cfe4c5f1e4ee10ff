/*
 * Writes and blanks numbers at the places given by the variant's number sheet. All output passes
 * through writeAt, so the cursor ends at the start of the last text written, which after blanking
 * two displays is the lower one.
 */
#include "number_display.h"

#include "console/console.h"
#include "variant.h"

// The cursor is left where the text starts.
static void writeAt(int row, int column, const char* text)
{
    putStringAt(row, column, text);
    setCursor(row, column);
}

void showNumberAt(int row, int column, const char* format, unsigned value)
{
    char buffer[32];
    formatText(buffer, sizeof buffer, format, value);
    writeAt(row, column, buffer);
}

void showRuleNumber(unsigned value)
{
    const NumberDisplaySheet& d = variant().number;
    showNumberAt(d.row, d.column, d.format, value);
}

void showSecondNumber(unsigned value)
{
    const NumberDisplaySheet& d = variant().number;
    showNumberAt(d.row + 1, d.column, "%3u", value);
}

void clearNumberDisplay()
{
    const NumberDisplaySheet& d = variant().number;
    // Five blanks cover the width of "%5u".
    writeAt(d.row, d.column, "     ");
    if (d.secondDisplay)
        writeAt(d.row + 1, d.column, "     ");
}
