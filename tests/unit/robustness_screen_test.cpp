// Text written past the last column and row: the screen scrolls as the PC's teletype
// output does, and nothing lands outside the screen.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/screen.h"

TEST(RobustScreen, GraphicsTeletypeScrollsTheCellsAndTheirPixelsUp)
{
    screen.setMode(4);
    screen.plotPixel(8, 5, 3);      // in character row 1
    screen.plotPixel(199, 300, 2);  // in the last character row
    screen.setCursor(24, 38);
    screen.putCharTty('a', 1);
    screen.putCharTty('b', 2);  // the last cell: the line wraps and the screen scrolls
    EXPECT_EQ(screen.cursorRow, 24);
    EXPECT_EQ(screen.cursorColumn, 0);
    EXPECT_EQ(screen.pixels()[0][5], 3);
    EXPECT_EQ(screen.pixels()[8][5], 0);
    EXPECT_EQ(screen.pixels()[191][300], 2);
    EXPECT_EQ(screen.gridChar[23][38], 'a');
    EXPECT_EQ(screen.gridChar[23][39], 'b');
    EXPECT_EQ(screen.gridColour[23][39], 2);
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(screen.pixels()[199][x], 0) << x;
    EXPECT_EQ(screen.gridChar[24][39], ' ');
}

TEST(RobustScreen, LongFormattedTextStaysOnTheScreen)
{
    // More text than the formatting buffer and the screen hold, with line breaks.
    for (int mode : {3, 4}) {
        screen.setMode(mode);
        screen.setCursor(20, 5);
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "0123456789abcdefghij\n";
        printText("%s", text.c_str());
        EXPECT_EQ(screen.cursorRow, 24) << mode;
        EXPECT_LT(screen.cursorColumn, screen.columns()) << mode;
        char small[8];
        EXPECT_EQ(formatText(small, sizeof small, "%s", text.c_str()), 7);
        EXPECT_EQ(std::string(small), "0123456");
    }
}
