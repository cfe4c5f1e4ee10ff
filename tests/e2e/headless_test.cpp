// The headless command line: options, exit statuses, messages, key files, pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.h"

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG")
        return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace

TEST(CommandLine, UsageErrorsExitTwoWithOneLineNamingTheWord)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    const Case cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"--headless", "--keys"}, "--keys"},
        {{"--seed", "4294967296"}, "'4294967296' for --seed"},
        {{"--seed", "-1"}, "'-1' for --seed"},
        {{"--headless", "--gif"}, "--gif"},
        {{"--dump", "x.txt"}, "--dump needs --headless"},
        {{"--headless", "--keys", "ab{nope}"}, "'{nope}' at offset 2"},
        {{"--headless", "--keys", "ab{cr"}, "'{cr' at offset 2"},
        {{"--scale", "0"}, "'0' for --scale"},
        {{"--speed", "fast"}, "'fast' for --speed"},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgramWith("bench21", c.arguments);
        EXPECT_EQ(run.status, 2) << c.named;
        EXPECT_EQ(run.errors.rfind("bench21: ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST(CommandLine, HelpAndVersionExitZero)
{
    EXPECT_EQ(runProgramWith("bench41", {"--help"}).status, 0);
    EXPECT_EQ(runProgramWith("bench41", {"-h"}).status, 0);
    EXPECT_EQ(runProgramWith("bench41", {"--version"}).status, 0);
}

TEST(CommandLine, HelpNamesTheStatesAndTheRadius)
{
    const struct {
        const char* program;
        const char* says;
    } cases[] = {{"bench41", "4 states and radius 1"},
                 {"bench22", "2 states and radius 2"},
                 {"view33", "3 states and radius 3"}};
    for (const auto& c : cases) {
        std::FILE* out = popen((std::string(TORV_PROGRAM_DIR "/") + c.program + " -h").c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[256] = {};
        ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
        pclose(out);
        EXPECT_NE(std::string(line).find(c.says), std::string::npos) << c.program << ": " << line;
    }
}

TEST(CommandLine, SpeedWithoutAWindowSaysItDoesNothing)
{
    const RunResult plain = runProgram("bench21", " #5{cr}ug");
    const RunResult paced = runProgram("bench21", " #5{cr}ug", {"--speed", "5"});
    EXPECT_EQ(paced.status, 0);
    EXPECT_EQ(paced.errors, "bench21: --speed has no effect with --headless without --gif (nothing is paced)\n");
    ASSERT_EQ(paced.frames.size(), plain.frames.size());
    EXPECT_EQ(paced.frames.back().pixels, plain.frames.back().pixels);
}

TEST(CommandLine, OutputsThatCannotBeWrittenExitOne)
{
    const RunResult dump =
        runProgramWith("bench21", {"--headless", "--keys", " ", "--dump", "/nonexistent/dir/f.txt"});
    EXPECT_EQ(dump.status, 1);
    EXPECT_NE(dump.errors.find("/nonexistent/dir/f.txt"), std::string::npos) << dump.errors;
    const RunResult png = runProgramWith("bench21", {"--headless", "--keys", " ", "--png", "/nonexistent/dir/p"});
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.errors.find("/nonexistent/dir/p-001.png"), std::string::npos) << png.errors;
    const RunResult keys = runProgramWith("bench21", {"--headless", "--keys-file", "/nonexistent/keys"});
    EXPECT_EQ(keys.status, 1);
}

TEST(CommandLine, AFailedRunLeavesNoFrameFileBehind)
{
    const std::string dump = scratchPath("frames.txt");
    const RunResult run = runProgramWith(
        "bench21", {"--headless", "--keys", " g{dump}", "--dump", dump, "--png", "/nonexistent/dir/p"});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(exists(dump));
    EXPECT_FALSE(exists(dump + ".partial"));
}

// Everything a pipe holds once its writer is gone.
static std::string drain(int descriptor)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

static std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CommandLine, APipeOrDeviceIsWrittenInPlace)
{
    // A file that is not a regular one (a pipe here, /dev/null above all) takes the
    // output itself: no staging file beside it, nothing renamed over it. The start
    // screen's frame and animation fit in the pipe, so the run needs no reader.
    for (const char* option : {"--dump", "--gif"}) {
        const std::string pipe = scratchPath(std::string("pipe") + option),
                          file = scratchPath(std::string("file") + option);
        std::remove(pipe.c_str());
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << option;
        const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0) << option;
        const RunResult piped = runProgramWith("bench21", {"--headless", "--keys", "", option, pipe});
        const RunResult filed = runProgramWith("bench21", {"--headless", "--keys", "", option, file});
        ASSERT_EQ(piped.status, 0) << option << ": " << piped.errors;
        ASSERT_EQ(filed.status, 0) << option << ": " << filed.errors;
        struct stat status;
        ASSERT_EQ(lstat(pipe.c_str(), &status), 0) << option;
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << option;
        EXPECT_FALSE(exists(pipe + ".partial")) << option;
        const std::string written = contents(file);
        EXPECT_FALSE(written.empty()) << option;
        EXPECT_EQ(drain(reader), written) << option;
        close(reader);
        std::remove(pipe.c_str());
    }
}

TEST(CommandLine, KeyFileComesBeforeTheKeys)
{
    const std::string keys = scratchPath("keys.txt");
    {
        std::ofstream out(keys);
        out << " #5\n{cr}\n";  // line breaks in a script are ignored
    }
    const std::string dump = scratchPath("keyfile-frames.txt");
    const RunResult run =
        runProgramWith("bench21", {"--headless", "--keys", "#", "--keys-file", keys, "--dump", dump}, dump);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The file's " #5{cr}" then the option's "#": the last # waits for its number.
    ASSERT_EQ(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[0].state.at("rule"), "01101000");
    EXPECT_EQ(run.frames[0].textAt(1, 40, 3), "  7");
}

TEST(CommandLine, KeyFilesThatCannotBeReadExitOneAndAnEmptyOneEndsAtTheStartScreen)
{
    // A missing file and a directory (which opens but cannot be read): one line naming
    // the file, status 1, no frames.
    for (const std::string& path : {scratchPath("missing.keys"), scratchPath("")}) {
        const std::string dump = scratchPath("unread-frames.txt");
        const RunResult run = runProgramWith("bench21", {"--headless", "--keys-file", path, "--dump", dump});
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.errors.rfind("bench21: cannot read key file " + path + ": ", 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_FALSE(exists(dump));
    }
    const std::string empty = scratchPath("empty.keys");
    std::ofstream{empty};
    const std::string dump = scratchPath("empty-frames.txt");
    const RunResult run = runProgramWith("bench21", {"--headless", "--keys-file", empty, "--dump", dump}, dump);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[0].textAt(4, 0, 43), "              *** TORV in One Dimension ***");
}

TEST(Pictures, AWriteCutShortLeavesNoFileBehind)
{
    // Under a limit of 1 KiB per file none of these can be written in full, and under
    // one of 2 GiB of memory no picture at --scale 64 (40960 x 25600 pixels) can be
    // made: the run fails with status 1 and leaves neither the file nor a part of it.
    struct Case {
        const char* option;
        std::string value, written;
        int resource;
        rlim_t limit;
        const char* scale;
    };
    std::vector<Case> cases = {
        {"--png", scratchPath("limited"), scratchPath("limited") + "-001.png", RLIMIT_FSIZE, 1024, "1"},
        {"--gif", scratchPath("limited.gif"), scratchPath("limited.gif"), RLIMIT_FSIZE, 1024, "1"},
        {"--strip", scratchPath("limited-strip.png"), scratchPath("limited-strip.png"), RLIMIT_FSIZE, 1024, "1"},
    };
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer reserves more than that at start
    cases.push_back(
        {"--png", scratchPath("huge"), scratchPath("huge") + "-001.png", RLIMIT_AS, rlim_t{2} << 30, "64"});
#endif
    for (const Case& c : cases) {
        const pid_t pid = fork();
        if (pid == 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{c.limit, c.limit};
            setrlimit(c.resource, &limit);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const std::string path = programPath("bench21");
            execl(path.c_str(), path.c_str(), "--headless", "--keys", " g", "--scale", c.scale, c.option,
                  c.value.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.option << " at --scale " << c.scale;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.option << " at --scale " << c.scale;
        EXPECT_FALSE(exists(c.written)) << c.option;
        EXPECT_FALSE(exists(c.written + ".partial")) << c.option;
    }
}

TEST(Pictures, OnePerFrameAtTheScreenSize)
{
    const std::string prefix = scratchPath("shot");
    const RunResult run = runProgramWith("bench21", {"--headless", "--keys", " {dump}g", "--png", prefix});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(pngSize(prefix + "-001.png"), std::make_pair(640, 400));
    EXPECT_EQ(pngSize(prefix + "-002.png"), std::make_pair(320, 200));
    EXPECT_FALSE(exists(prefix + "-003.png"));
}

TEST(KeyTiming, TimedKeysArriveWhileTheProgramPolls)
{
    // {after 0}: the first poll finds the key, so the screen stops after one row.
    const RunResult run = runProgram("bench21", " g{after 0}x");
    ASSERT_EQ(run.status, 0);
    const Frame& f = run.frames.back();
    EXPECT_EQ(f.pixels[9].substr(0, 319), std::string(319, '0'));
    EXPECT_EQ(f.pixels[9][319], '2');
    // A timed key that a blocking read meets is there at once.
    const RunResult blocking = runProgram("bench21", " {after 99}#5{cr}");
    EXPECT_EQ(blocking.frames.back().state.at("rule"), "01101000");
}

// A headless run loads none of the window's libraries (SDL, X and what they pull in):
// the loader's own list of what it loaded names neither, for a workbench and a compact
// program, even with a display named.
TEST(CommandLine, AHeadlessRunLoadsNoWindowLibrary)
{
    setenv("LD_DEBUG", "libs", 1);
    setenv("DISPLAY", ":0", 1);
    for (const char* program : {"bench41", "view23"}) {
        const RunResult run = runProgram(program, " g");
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_NE(run.errors.find("libc.so"), std::string::npos) << "the loader's list was not read";
        for (const char* library : {"libSDL2", "libX11", "torv-window", "libasound", "libwayland"})
            EXPECT_EQ(run.errors.find(library), std::string::npos) << program << " loaded " << library;
    }
    unsetenv("LD_DEBUG");
    unsetenv("DISPLAY");
}
