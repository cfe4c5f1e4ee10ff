// Key-script parsing: keys, named keys, timed keys, frame markers and bad tokens.
#include <gtest/gtest.h>

#include "console/keyscript.h"

static std::vector<int> codes(const KeyScript& script)
{
    std::vector<int> out;
    for (const ScriptKey& key : script.keys)
        out.push_back(key.code);
    return out;
}

TEST(KeyScript, CharactersAndNamedKeys)
{
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript("a {{\r\n{cr}{bs}{tab}{lf}{esc}{^A}{^K}{^Z}{up}{down}{left}{right}"
                               "{home}{end}{pgup}{pgdn}{ins}{del}{f1}{f10}{x41}{xff}",
                               script, error))
        << error;
    const std::vector<int> expected = {'a',  ' ',  '{',  13,   8,    9,    10,   27,   1,    11,   26,   0xC8, 0xD0,
                                       0xCB, 0xCD, 0xC7, 0xCF, 0xC9, 0xD1, 0xD2, 0xD3, 0xBB, 0xC4, 0x41, 0xFF};
    EXPECT_EQ(codes(script), expected);
}

TEST(KeyScript, TimedKeysAndFrameMarkers)
{
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript("{dump}g{after 40}x{dump}{dump}{after 4294967295}y{dump}", script, error)) << error;
    ASSERT_EQ(script.keys.size(), 3u);
    EXPECT_EQ(script.keys[0].framesBefore, 1);
    EXPECT_FALSE(script.keys[0].timed);
    EXPECT_TRUE(script.keys[1].timed);
    EXPECT_EQ(script.keys[1].after, 40u);
    EXPECT_EQ(script.keys[2].framesBefore, 2);
    EXPECT_EQ(script.keys[2].after, 4294967295u);
    EXPECT_EQ(script.trailingFrames, 1);
}

TEST(KeyScript, BadTokensNameThemselvesAndTheirOffset)
{
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"ab{foo}", "'{foo}' at offset 2"},
        {"{}", "'{}' at offset 0"},
        {"x{after 4294967296}", "'{after 4294967296}' at offset 1"},
        {"{after -1}", "'{after -1}'"},
        {"{x100}", "'{x100}'"},
        {"{f11}", "'{f11}'"},
        {"{^a}", "'{^a}'"},
        {"abc{cr", "unterminated key-script token '{cr' at offset 3"},
        {"{up{cr}", "unterminated key-script token '{up' at offset 0"},
    };
    for (const Case& c : cases) {
        KeyScript script;
        std::string error;
        EXPECT_FALSE(parseKeyScript(c.script, script, error)) << c.script;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << " gave: " << error;
    }
}
