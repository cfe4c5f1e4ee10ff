// What users get from `cmake --install`: the ten programs, the manual with a page
// under each program's name, a desktop entry per program and the icon; and the
// help text, which points to the manual.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "x_session.h"

namespace fs = std::filesystem;

namespace {

// Each name serves as binary name, manual page name and part of the desktop file name, so a
// program missing from this list goes unchecked by the install test.
const char* const Programs[] = {"bench41", "bench31", "bench21", "bench22", "view23",
                                "view22",  "view42",  "view43",  "view33",  "view32"};

// A file that cannot be opened reads as an empty string, so a missing file shows up as failed text
// checks in the callers.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page `name` of section 6 as man shows it, from the manual tree `root`.
std::string manualPage(const fs::path& root, const std::string& name)
{
    std::string page;
    // Fixed width and locale make the formatted pages comparable as text, `-M` confines the search
    // to the given tree, and `cat` replaces an interactive pager. The exit status is dropped;
    // callers judge by the text.
    runCommand({"env", "MANWIDTH=80", "LC_ALL=C.UTF-8", "man", "-M", root.string(), "-P", "cat", "6", name}, &page);
    return page;
}

const fs::path SourceManual = fs::path(TORV_SOURCE_DIR) / "docs" / "torv.6";

TEST(Install, PutsTheProgramsTheManualAndTheDesktopEntriesInPlace)
{
    std::string pattern = (fs::temp_directory_path() / "torv-install-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path prefix = pattern;
    std::string errors;
    ASSERT_EQ(runCommand({TORV_CMAKE, "--install", TORV_BUILD_DIR, "--prefix", prefix.string()}, nullptr, &errors), 0)
        << errors;

    const std::string manual = manualPage(prefix / "share" / "man", "torv");
    // This has to stop the test: with an empty reference page, the comparisons in the loop could
    // pass by matching nothing with nothing.
    ASSERT_NE(manual.find("TORV(6)"), std::string::npos) << "man 6 torv shows nothing: " << manual;
    EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "torv.svg"));
    for (const std::string program : Programs) {
        const fs::path binary = prefix / "bin" / program;
        EXPECT_EQ(access(binary.c_str(), X_OK), 0) << binary;
        EXPECT_EQ(manualPage(prefix / "share" / "man", program), manual) << "man 6 " << program << " is the manual";
        EXPECT_NE(manual.find(program), std::string::npos) << "the manual names " << program;
        const std::string entry = readText(prefix / "share" / "applications" / ("torv-" + program + ".desktop"));
        EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << program;
        // The newlines on both sides demand a whole line, so "Exec=view33 --help" would not pass
        // for "Exec=view33".
        for (const std::string& line :
             std::vector<std::string>{"Type=Application", "Exec=" + program, "Icon=torv", "Terminal=false"})
            EXPECT_NE(entry.find("\n" + line + "\n"), std::string::npos) << program << ": " << line;
    }
    std::error_code ignored;
    fs::remove_all(prefix, ignored);
}

// `-ww` turns on groff's warnings and `-z` discards the formatted page. Warnings alone need not
// change the exit status, so the error output must be empty as well.
TEST(Manual, FormatsWithoutWarnings)
{
    std::string errors;
    EXPECT_EQ(runCommand({"groff", "-man", "-ww", "-z", SourceManual.string()}, nullptr, &errors), 0);
    EXPECT_EQ(errors, "");
}

TEST(Manual, TheHelpPointsToItAndItDocumentsEveryOptionOfTheHelp)
{
    std::string help;
    ASSERT_EQ(runCommand({std::string(TORV_PROGRAM_DIR) + "/view33", "--help"}, &help), 0);
    EXPECT_NE(help.find("man 6 torv"), std::string::npos) << help;
    ASSERT_TRUE(fs::exists(SourceManual));
    const std::string manual = readText(SourceManual);
    std::set<std::string> options;
    // Every "--word" or "--word-word" of the help.
    auto lower = [&](std::size_t i) { return i < help.size() && help[i] >= 'a' && help[i] <= 'z'; };
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
        std::size_t end = at + 2;
        // A hyphen counts only between two lowercase letters: "--word-word" is taken whole, while
        // "--word-" ends before its last hyphen. In a run such as "----" no letter follows, so
        // nothing is stored and the search moves on by two.
        while (lower(end) || (help[end] == '-' && lower(end - 1) && lower(end + 1)))
            ++end;
        if (end > at + 2)
            options.insert(help.substr(at, end - at));
        at = end;
    }
    // Guards the loop below, which would pass without checking anything if the scan found no
    // options.
    EXPECT_GE(options.size(), 9u) << help;
    for (const std::string& name : options) {
        // Each option has an entry of its own, where its hyphens are written \-.
        std::string written;
        for (char c : name)
            written += c == '-' ? std::string("\\-") : std::string(1, c);
        // An option without an argument stands alone on a .B line; one with an argument is
        // followed by a space and a quote on a .BI line. Matching what follows the name keeps a
        // longer option from passing for a shorter one that begins it.
        const bool entry = manual.find("\n.B " + written + "\n") != std::string::npos ||
                           manual.find("\n.BI " + written + " \"") != std::string::npos;
        EXPECT_TRUE(entry) << name;
    }
}

}  // namespace
