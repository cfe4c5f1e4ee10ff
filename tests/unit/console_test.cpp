// The console: number entry, the random generator, teletype output and windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/random.h"
#include "console/screen.h"
#include "fake_keyboard.h"

TEST(ReadNumber, DigitsUntilTheFirstOtherKeyWhichIsConsumed)
{
    struct Case {
        std::string keys;
        unsigned value;
    };
    const Case cases[] = {
        {"12x!", 12},
        {"\r!", 0},
        {"65537\r!", 1},  // modulo 65536
        {"7\xCB!", 7},    // an arrow ends the entry
        {"99999999999\r!", 99999999999ull % 65536},
    };
    for (const Case& c : cases) {
        useFakeKeyboard(c.keys);
        EXPECT_EQ(readNumber(), c.value) << c.keys;
        EXPECT_EQ(remainingFakeKeys(), "!") << c.keys;
    }
}

TEST(Random, FirstResultsFromSeedOne)
{
    randomState.seed = 1;
    EXPECT_EQ(nextRandom(), 346);
    EXPECT_EQ(nextRandom(), 130);
}

TEST(Random, JumpAheadMatchesStepping)
{
    for (std::uint64_t steps : {0ull, 1ull, 2ull, 7ull, 1000ull, 123457ull}) {
        randomState.seed = 12345;
        for (std::uint64_t i = 0; i < steps; ++i)
            nextRandom();
        EXPECT_EQ(advanceSeed(12345, steps), randomState.seed) << steps;
    }
    // The generator has period 2^32.
    EXPECT_EQ(advanceSeed(99, 1ull << 32), 99u);
}

static std::string textRow(int row, int from, int count)
{
    return std::string(reinterpret_cast<const char*>(&screen.textChar[row][from]), static_cast<size_t>(count));
}

TEST(Teletype, WrapsAtTheRowEndAndScrollsAtTheBottom)
{
    screen.setMode(3);
    screen.setCursor(24, 78);
    screen.textAttr[24][79] = 5;
    for (char c : std::string("abc"))
        screen.putCharTty(c, 1);
    // "a" at (24,78), "b" at (24,79); the screen scrolled and "c" is at (24,0).
    EXPECT_EQ(textRow(23, 78, 2), "ab");
    EXPECT_EQ(textRow(24, 0, 1), "c");
    EXPECT_EQ(screen.cursorRow, 24);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_EQ(screen.textAttr[23][79], 5);  // text keeps the cell's attribute
}

TEST(Teletype, ControlCharacters)
{
    screen.setMode(3);
    screen.setCursor(5, 10);
    for (char c : std::string("xy\b\bz\r\nw\a"))
        screen.putCharTty(static_cast<unsigned char>(c), 1);
    EXPECT_EQ(textRow(5, 10, 2), "zy");
    EXPECT_EQ(textRow(6, 0, 1), "w");
    EXPECT_EQ(screen.cursorRow, 6);
    EXPECT_EQ(screen.cursorColumn, 1);
    screen.setCursor(0, 0);
    screen.putCharTty('\b', 1);
    EXPECT_EQ(screen.cursorColumn, 0);
}

TEST(Teletype, GraphicsModeDrawsTheWholeCellAndRecordsIt)
{
    screen.setMode(4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            screen.plotPixel(8 * 2 + y, 8 * 3 + x, 3);
    screen.setCursor(2, 3);
    screen.putCharTty('-', 2);
    EXPECT_EQ(screen.gridChar[2][3], '-');
    EXPECT_EQ(screen.gridColour[2][3], 2);
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int p = screen.pixels()[16 + y][24 + x];
            EXPECT_TRUE(p == 0 || p == 2);
            lit += p == 2;
        }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 64);
    // 40 columns: the 41st character wraps.
    screen.setCursor(0, 39);
    screen.putCharTty('a', 1);
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 0);
}

TEST(ClearWindow, BlanksWithAnAttributeAndScrollsBothWays)
{
    screen.setMode(3);
    for (int row = 0; row < 25; ++row)
        screen.textChar[row][0] = static_cast<std::uint8_t>('A' + row);
    screen.clearWindow(3, 0, 5, 71, 0, 3);
    EXPECT_EQ(screen.textChar[3][0], ' ');
    EXPECT_EQ(screen.textAttr[5][71], 3);
    EXPECT_EQ(screen.textAttr[5][72], 7);
    EXPECT_EQ(screen.textAttr[6][0], 7);
    screen.clearWindow(10, 0, 14, 0, 2, 7);  // up by two
    EXPECT_EQ(screen.textChar[10][0], 'A' + 12);
    EXPECT_EQ(screen.textChar[12][0], 'A' + 14);
    EXPECT_EQ(screen.textChar[13][0], ' ');
    screen.clearWindow(20, 0, 24, 0, -1, 7);  // down by one
    EXPECT_EQ(screen.textChar[20][0], ' ');
    EXPECT_EQ(screen.textChar[21][0], 'A' + 20);
    EXPECT_EQ(screen.textChar[24][0], 'A' + 23);
}

// Mode 4: a clear of every span of a row, short and long, blanks exactly its cells
// (character, colour and the fill of the attribute's colour) and no cell beside it.
TEST(ClearWindow, EverySpanOfAGraphicsRowBlanksJustItsCells)
{
    auto s = std::make_unique<ScreenModel>();
    for (int left = 0; left < 40; ++left)
        for (int right = left; right < 40; ++right) {
            s->setMode(4);
            s->setCursor(7, 0);
            s->putStringTty("0123456789ABCDEFGHIJ0123456789abcdefghij", 2, false);
            s->clearWindow(7, left, 7, right, 0, 5);
            const PixelPlane& pixels = s->pixels();
            for (int column = 0; column < 40; ++column) {
                const bool blank = column >= left && column <= right;
                ASSERT_EQ(s->gridChar[7][column], blank ? ' ' : "0123456789ABCDEFGHIJ0123456789abcdefghij"[column])
                    << left << ".." << right << " column " << column;
                ASSERT_EQ(s->gridColour[7][column], blank ? 0 : 2) << left << ".." << right << " column " << column;
                if (blank) {
                    for (int y = 0; y < 8; ++y)
                        for (int x = 0; x < 8; ++x)
                            ASSERT_EQ(pixels[56 + y][column * 8 + x], 1) << left << ".." << right;
                }
            }
        }
}

// A row write is plotPixel of each of its pixels: clipped at both ends, off the
// screen's rows or in text mode nothing, a colour over 3 leaves its pixel.
TEST(Screen, ARowWriteIsPlotPixelOfEachPixel)
{
    std::uint8_t colours[400];
    for (int i = 0; i < 400; ++i)
        colours[i] = static_cast<std::uint8_t>(i % 7 == 6 ? 9 : i % 4);
    const struct {
        int mode, row, column, count;
    } cases[] = {{4, 10, 0, 320},  {4, 199, -5, 40}, {4, 0, 300, 50}, {4, 50, -400, 400},
                 {4, 200, 0, 320}, {4, -1, 0, 320},  {4, 7, 12, 0},   {3, 10, 0, 320}};
    for (const auto& c : cases) {
        ScreenModel byPixel, byRow;
        byPixel.setMode(c.mode);
        byRow.setMode(c.mode);
        for (int i = 0; i < c.count; ++i)
            byPixel.plotPixel(c.row, c.column + i, colours[i]);
        byRow.plotRow(c.row, c.column, colours, c.count);
        EXPECT_EQ(0, std::memcmp(byPixel.pixels(), byRow.pixels(), sizeof(PixelPlane)))
            << "row " << c.row << " column " << c.column << " count " << c.count;
    }
}

// Mode 4 keeps text and blanks per cell and draws their pixels only when they are
// read, drawn over or scrolled. One screen has its pixels read after every operation
// (each cell drawn at once) and takes strings a character at a time, the other writes
// whole strings and is read only at the end: text, control characters, lines, row
// writes and scrolls interleaved at random must leave both the same.
TEST(Screen, TextDrawnWhenReadIsTextDrawnAtOnce)
{
    const char controls[] = {'\r', '\n', '\b', '\a', 0, 9, 12};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        auto character = [&] { return pick(0, 3) == 0 ? controls[pick(0, 6)] : static_cast<char>(pick(14, 255)); };
        auto atOnce = std::make_unique<ScreenModel>();
        auto whenRead = std::make_unique<ScreenModel>();
        atOnce->setMode(4);
        whenRead->setMode(4);
        for (int step = 0; step < 300; ++step) {
            const int op = pick(0, 9);
            const char written = character();
            const int a = pick(-10, 330), b = pick(-10, 330), c = pick(-3, 45), d = pick(-3, 45);
            const int colour = pick(0, 9), lines = pick(-6, 6), value = pick(0, 255);
            std::string text;
            for (int n = pick(0, 50); n > 0; --n)
                text += character();
            const std::uint8_t colours[] = {static_cast<std::uint8_t>(colour), 1, 2, 3, 9, 0, 3, 2, 1, 0, 2, 2};
            for (ScreenModel* s : {atOnce.get(), whenRead.get()}) {
                switch (op) {
                case 0:
                    s->putCharTty(static_cast<unsigned char>(written), colour);
                    break;
                case 1:
                case 2:
                    if (s == whenRead.get())
                        s->putStringTty(text.c_str(), colour, op == 2);
                    else
                        for (const char* p = text.c_str(); *p; ++p) {
                            if (*p == '\n' && op == 2)
                                s->putCharTty('\r', colour);
                            s->putCharTty(static_cast<unsigned char>(*p), colour);
                        }
                    break;
                case 3:
                    s->putCharAttr(value, colour);
                    break;
                case 4:
                    s->setCursor(c % 25, d % 40);
                    break;
                case 5:
                    s->plotPixel(a % 200, b, colour % 5);
                    break;
                case 6:
                    s->plotRow(a % 200, b - 20, colours, c % 13);
                    break;
                case 8: {
                    std::string plain;
                    for (const char ch : text)
                        plain += static_cast<unsigned char>(ch) >= ' ' ? ch : '#';
                    if (s == whenRead.get())
                        s->putPlainTty(plain.data(), static_cast<int>(plain.size()), colour);
                    else
                        for (const char ch : plain)
                            s->putCharTty(static_cast<unsigned char>(ch), colour);
                    break;
                }
                case 9:
                    if (s == whenRead.get())
                        s->newLineTty();
                    else
                        s->putStringTty("\n", colour, true);
                    break;
                default:
                    s->clearWindow(c % 25, d, (c + d) % 25, d + c, lines, value);
                    break;
                }
            }
            atOnce->pixels();
        }
        ASSERT_EQ(0, std::memcmp(atOnce->pixels(), whenRead->pixels(), sizeof(PixelPlane))) << "seed " << seed;
        ASSERT_EQ(0, std::memcmp(atOnce->gridChar, whenRead->gridChar, sizeof atOnce->gridChar)) << seed;
        ASSERT_EQ(0, std::memcmp(atOnce->gridColour, whenRead->gridColour, sizeof atOnce->gridColour)) << seed;
        EXPECT_EQ(atOnce->cursorRow, whenRead->cursorRow);
        EXPECT_EQ(atOnce->cursorColumn, whenRead->cursorColumn);
    }
}

// Plain text of known length and the new line without the scan leave the screen as
// putStringTty leaves it, in both modes: within a row, across the row end, and on the
// last row, where both scroll; and so does the text with its last character written as
// the tail of putPlainThenTty (up to 16 cells ending before the last column, at it, and
// more). Only the text's first `length` characters count.
TEST(Teletype, PlainTextAndNewLineAreWhatTheStringWrites)
{
    const struct {
        int row, column;
        const char* text;
        int length;
    } cases[] = {{3, 5, "0120-1  ", 8},
                 {3, 36, "0120120-1 &", 11},
                 {24, 70, "01234567890123456789", 20},
                 {24, 0, "&", 1},
                 {10, 2, "abc\n", 3},
                 {24, 38, "", 0},
                 {5, 0, "00000000-0 &", 12},
                 {5, 23, "0123456789abcde&", 16},
                 {24, 24, "0123456789abcde&", 16},
                 {7, 22, "0123456789abcdef&", 17},
                 {7, 1, "012&", 4}};
    for (const int mode : {3, 4})
        for (const auto& c : cases) {
            auto byString = std::make_unique<ScreenModel>();
            auto byPlain = std::make_unique<ScreenModel>();
            auto byTail = std::make_unique<ScreenModel>();
            const std::string text(c.text, static_cast<std::size_t>(c.length));
            for (ScreenModel* s : {byString.get(), byPlain.get(), byTail.get()}) {
                s->setMode(mode);
                s->putStringTty("first\nsecond", 2, true);
                s->setCursor(c.row, c.column);
            }
            byString->putStringTty((text + "\nnext").c_str(), 3, true);
            byPlain->putPlainTty(c.text, c.length, 3);
            if (c.length > 0)
                byTail->putPlainThenTty(c.text, c.length - 1, c.text[c.length - 1], 3);
            else
                byTail->putPlainTty(c.text, 0, 3);
            for (ScreenModel* s : {byPlain.get(), byTail.get()}) {
                s->newLineTty();
                s->putPlainTty("next", 4, 3);
                const std::string where = "mode " + std::to_string(mode) + " text \"" + text + "\"" +
                                          (s == byTail.get() ? " with its tail" : "");
                EXPECT_EQ(0, std::memcmp(byString->textChar, s->textChar, sizeof s->textChar)) << where;
                EXPECT_EQ(0, std::memcmp(byString->textAttr, s->textAttr, sizeof s->textAttr)) << where;
                EXPECT_EQ(0, std::memcmp(byString->pixels(), s->pixels(), sizeof(PixelPlane))) << where;
                EXPECT_EQ(0, std::memcmp(byString->gridChar, s->gridChar, sizeof s->gridChar)) << where;
                EXPECT_EQ(0, std::memcmp(byString->gridColour, s->gridColour, sizeof s->gridColour)) << where;
                EXPECT_EQ(byString->cursorRow, s->cursorRow) << where;
                EXPECT_EQ(byString->cursorColumn, s->cursorColumn) << where;
            }
        }
}

// Every change of mode leaves every pixel 0, however the pixels were drawn before: in
// mode 4, through pixelsForWriting in either mode, or not at all since the last change.
TEST(Screen, AChangeOfModeClearsThePixels)
{
    const struct {
        int drawIn, then, next;
        bool byWriting;
    } cases[] = {{4, 3, 4, false}, {4, 4, 4, false}, {3, 3, 4, true}, {4, 3, 3, true}, {3, 3, 3, true}};
    for (const auto& c : cases) {
        ScreenModel s;
        s.setMode(c.drawIn);
        if (c.byWriting)
            s.pixelsForWriting()[5][6] = 2;
        else
            s.plotPixel(5, 6, 2);
        s.setMode(c.then);
        s.setMode(c.next);
        const PixelPlane& pixels = s.pixels();
        EXPECT_EQ(std::count(&pixels[0][0], &pixels[0][0] + sizeof pixels, 0), static_cast<long>(sizeof pixels))
            << "drawn in mode " << c.drawIn << ", then " << c.then << ", " << c.next;
    }
}

TEST(Screen, OutOfRangeIsIgnored)
{
    screen.setMode(4);
    screen.setCursor(7, 9);
    screen.setCursor(25, 0);
    screen.setCursor(0, 40);
    screen.setCursor(-1, 0);
    EXPECT_EQ(screen.cursorRow, 7);
    EXPECT_EQ(screen.cursorColumn, 9);
    screen.plotPixel(200, 0, 1);
    screen.plotPixel(0, 320, 1);
    screen.plotPixel(0, 0, 4);
    EXPECT_EQ(screen.pixels()[0][0], 0);
    screen.clearWindow(20, 30, 40, 60, 0, 0);  // clipped to the screen
    screen.setMode(3);
    screen.setCursor(0, 79);
    EXPECT_EQ(screen.cursorColumn, 79);
}

// A frame reaches its sink in pieces of whole lines, none more than a few kilobytes
// (a mode-4 frame is 67 kB: written whole it took a buffer of its size), and the
// pieces in order are the frame: its pixel rows with each pixel where it was plotted.
TEST(Frame, ComesInSmallPiecesOfWholeLines)
{
    for (const int mode : {3, 4}) {
        screen.setMode(mode);
        screen.plotPixel(199, 319, 2);
        screen.plotPixel(100, 7, 3);
        std::vector<std::string> pieces;
        writeFrameText(
            5,
            [](const char* text, std::size_t size, void* context) {
                static_cast<std::vector<std::string>*>(context)->emplace_back(text, size);
            },
            &pieces);
        std::string frame;
        for (const std::string& piece : pieces) {
            EXPECT_LE(piece.size(), 8192u) << "mode " << mode;
            EXPECT_EQ(piece.back(), '\n') << "mode " << mode;
            frame += piece;
        }
        EXPECT_EQ(frame.rfind("frame 5\nmode " + std::to_string(mode) + "\n", 0), 0u);
        EXPECT_EQ(frame.substr(frame.size() - 4), "end\n");
        const std::size_t pixels = frame.find("pixels\n");
        if (mode == 3) {
            EXPECT_EQ(pixels, std::string::npos);
            continue;
        }
        ASSERT_NE(pixels, std::string::npos);
        EXPECT_GT(pieces.size(), 8u);
        const std::size_t rows = pixels + 7;
        EXPECT_EQ(frame.compare(rows + 200 * 321, 6, "state\n"), 0);
        EXPECT_EQ(frame[rows + 100 * 321 + 7], '3');
        EXPECT_EQ(frame[rows + 199 * 321 + 319], '2');
        EXPECT_EQ(frame[rows + 199 * 321 + 320], '\n');
    }
}
