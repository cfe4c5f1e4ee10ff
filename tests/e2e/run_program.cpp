/*
 * Starts a program under test as a child process and turns its exit status, standard error and
 * frame dump into a RunResult. runProgram picks a dump path and builds the headless argument list,
 * then hands both to runProgramWith, which forks, waits for the child to end and passes the dump's
 * text to parseFrames. The intermediate files sit in one scratch directory per test process and
 * are deleted as soon as they have been read.
 */
#include "run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string programPath(const std::string& program) { return std::string(TORV_PROGRAM_DIR) + "/" + program; }

// A file that cannot be opened reads as an empty string, so a child that ended before writing its
// dump gives no frames rather than an exception here.
static std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// The test process's scratch directory under the system's temporary directory, made
// at its first use and removed with everything in it when the process ends.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "torv-e2e-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the string must be writable and holds the
        // real name afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for " + pattern);
        path = pattern;
    }
    ~ScratchDirectory()
    {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

std::string scratchPath(const std::string& name)
{
    static const ScratchDirectory dir;
    return dir.path + "/" + name;
}

// A name in the scratch directory that no other run of this process uses.
static std::string temporaryPath(const char* what)
{
    static int runs = 0;
    return scratchPath("run" + std::to_string(++runs) + what);
}

RunResult runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& dumpPath)
{
    const std::string errorPath = temporaryPath(".err");
    std::vector<std::string> argv = {programPath(program)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen(errorPath.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "r", stdin);
        std::vector<char*> args;
        // The pointers refer to the strings in argv, which must stay unchanged until execv.
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the static destructors, which in this forked
        // copy would delete the parent's scratch directory.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An end by signal maps to 128 plus its number, so signal 11 gives 139.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.errors = readFile(errorPath);
    std::remove(errorPath.c_str());
    if (!dumpPath.empty())
        result.frames = parseFrames(readFile(dumpPath));
    return result;
}

RunResult runProgram(const std::string& program, const std::string& keys, const std::vector<std::string>& extra)
{
    const std::string dumpPath = temporaryPath(".frames");
    // No shell is involved, so the script's $, # and braces need no quoting.
    std::vector<std::string> arguments = {"--headless", "--keys", keys, "--dump", dumpPath};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    RunResult result = runProgramWith(program, arguments, dumpPath);
    std::remove(dumpPath.c_str());
    return result;
}

// Rows are taken by count, so screen text that reads "end" cannot close the frame; short input
// gives fewer rows.
static std::vector<std::string> takeLines(std::istringstream& in, int count)
{
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; i < count && std::getline(in, line); ++i)
        lines.push_back(line);
    return lines;
}

std::vector<Frame> parseFrames(const std::string& text)
{
    std::vector<Frame> frames;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) != 0)
            continue;
        Frame frame;
        frame.number = std::atoi(line.c_str() + 6);
        while (std::getline(in, line) && line != "end") {
            if (line.rfind("mode ", 0) == 0)
                frame.mode = std::atoi(line.c_str() + 5);
            else if (line.rfind("palette ", 0) == 0)
                frame.palette = std::atoi(line.c_str() + 8);
            else if (line.rfind("cursor ", 0) == 0)
                std::sscanf(line.c_str(), "cursor %d %d", &frame.cursorRow, &frame.cursorColumn);
            else if (line == "text")
                frame.text = takeLines(in, 25);
            else if (line == "colour")
                frame.colour = takeLines(in, 25);
            else if (line == "pixels")
                frame.pixels = takeLines(in, 200);
            else if (line != "state") {
                // The name ends at the first space and the rest is the value: "seed 1" becomes
                // state["seed"] = "1".
                const size_t space = line.find(' ');
                if (space != std::string::npos)
                    frame.state[line.substr(0, space)] = line.substr(space + 1);
            }
        }
        frames.push_back(frame);
    }
    return frames;
}
