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
    const VariantParams& v = variant();
    showNumberAt(v.numberRow, v.numberColumn, v.hasMarks ? "%5u" : "%3u", value);
}

void showSecondNumber(unsigned value)
{
    const VariantParams& v = variant();
    showNumberAt(v.numberRow + 1, v.numberColumn, "%3u", value);
}

void clearNumberDisplay()
{
    const VariantParams& v = variant();
    writeAt(v.numberRow, v.numberColumn, "     ");
    if (!v.hasMarks)
        writeAt(v.numberRow + 1, v.numberColumn, "     ");
}
