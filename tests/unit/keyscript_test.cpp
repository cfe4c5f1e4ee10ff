// Key-script parsing: keys, named keys, timed keys, frame markers and bad tokens.
#include <gtest/gtest.h>

#include "console/keyscript.h"

// Checks that key-script text parses into the expected key codes, delays and frame counts, and
// that codes written back as text parse to the same keys. Each test hands parseKeyScript a script
// and an error string, then inspects the keys or the message. The parse is asserted first, with
// the message printed, because the later checks read its result.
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
    // The raw carriage return and line feed after the doubled brace yield no key, so the 13 here
    // comes from {cr} and the 10 from {lf}.
    const std::vector<int> expected = {'a',  ' ',  '{',  13,   8,    9,    10,   27,   1,    11,   26,   0xC8, 0xD0,
                                       0xCB, 0xCD, 0xC7, 0xCF, 0xC9, 0xD1, 0xD2, 0xD3, 0xBB, 0xC4, 0x41, 0xFF};
    EXPECT_EQ(codes(script), expected);
}

TEST(KeyScript, TimedKeysAndFrameMarkers)
{
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript("{dump}g{after 40}x{dump}{dump}{after 4294967295}y{dump}", script, error)) << error;
    // The markers and delays make no keys of their own: only g, x and y count. Stopping here on a
    // mismatch keeps the indexing below in range.
    ASSERT_EQ(script.keys.size(), 3u);
    EXPECT_EQ(script.keys[0].framesBefore, 1);
    EXPECT_FALSE(script.keys[0].timed);
    EXPECT_TRUE(script.keys[1].timed);
    EXPECT_EQ(script.keys[1].after, 40u);
    EXPECT_EQ(script.keys[2].framesBefore, 2);
    EXPECT_EQ(script.keys[2].after, 4294967295u);
    // The last {dump} has no key after it, so it is counted here and not in any framesBefore.
    EXPECT_EQ(script.trailingFrames, 1);
}

// The text of every key code, timed or not, reads back as the same key, and the texts
// keep their spelling: a typing key itself, "{{", names, control letters, function
// keys and hexadecimal for the rest.
TEST(KeyScript, EveryKeyCodeWrittenAsTextReadsBack)
{
    std::string text;
    // Every third code is timed, starting with code 0, whose delay is also 0; only the timed flag
    // tells it from an untimed key.
    for (int code = 0; code < 256; ++code)
        appendKeyScriptText(text, static_cast<std::uint8_t>(code), code % 3 == 0,
                            static_cast<std::uint32_t>(code * 7));
    KeyScript script;
    std::string error;
    ASSERT_TRUE(parseKeyScript(text, script, error)) << error;
    ASSERT_EQ(script.keys.size(), 256u);
    for (int code = 0; code < 256; ++code) {
        const ScriptKey& key = script.keys[static_cast<std::size_t>(code)];
        EXPECT_EQ(key.code, code);
        EXPECT_EQ(key.timed, code % 3 == 0) << code;
        // An untimed key was also given a delay of code * 7, which must not survive: code 1 reads
        // back 0, not 7.
        EXPECT_EQ(key.after, key.timed ? static_cast<std::uint32_t>(code * 7) : 0u) << code;
    }
    const struct {
        int code;
        bool timed;
        const char* text;
    } spelled[] = {{'a', false, "a"},     {'{', false, "{{"},     {13, false, "{cr}"},       {5, false, "{^E}"},
                   {0xBC, false, "{f2}"}, {0x80, false, "{x80}"}, {'x', true, "{after 40}x"}};
    for (const auto& c : spelled)
        EXPECT_EQ(keyScriptText(static_cast<std::uint8_t>(c.code), c.timed, 40), c.text);
}

TEST(KeyScript, BadTokensNameThemselvesAndTheirOffset)
{
    struct Case {
        const char* script;
        const char* expected;
    };
    // Offsets count from 0 to the token's opening brace. 4294967296 is one more than 32 bits hold,
    // and in the last row a second brace opens before {up is closed.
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
