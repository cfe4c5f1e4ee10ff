// keyfuzz: runs the programs headless on random key scripts and checks each run:
// exit status 0, nothing on standard error (where the sanitizers report), and the
// tables of every frame within their ranges. Every script comes from a seed that is
// printed, so a failure is reproduced with --replay PROGRAM:SEED.
//
//   keyfuzz [--dir BUILD] [--programs a,b,...] [--runs N] [--seed S] [--keys N]
//           [--minutes M] [--replay PROGRAM:SEED] [--timeout SECONDS] [--verbose]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One modal loop that a command key opens: the keys it takes. Excursions type the
// command, a run of these keys (some timed, to cut long computations short), and
// usually the carriage return that leaves it.
struct Excursion {
    // 0 in the unfilled entries of a program's excursion array, which marks where its list ends.
    char command;
    // Script text, to be split by tokens(): a special key is one braced token such as {x08}.
    const char* keys;
};

// The keys of the editors and menus, by program family.
const char RuleEditor[] = "0123456789 {x08}{x09}{xCB}{xCD}{xC8}{xD0}{x0B}{x0A}";
// The q here, like the n and q of other alphabets, is picked as often as its neighbours: excursion
// keys do not pass through anyKey, which thins those two out.
const char GridEditor[] = "0123456789 {x08}{xC8}{xD0}{xCB}{xCD}{x0A}{x0B}{x0C}<>zZ^x=*.?/cCq";
// The tail {{}[] splits into four keys: the doubled brace is one literal left brace, and the right
// brace after it stands for itself.
const char CursorEditor[] = "0123456789 {x08}{xC8}{xD0}{xCB}{xCD}{x0A}{x0B}{x0C}nsew()<>{{}[]";
// Not cut down to a program's k: with k = 2 the digits 7 or f are typed as well, so the editor
// also meets digits beyond its states.
const char DigitEditor[] = "0123456789abcdefABCDEF {x08}{xCB}{xCD}";
const char ProbabilityMenu[] = "0123456789amMgGepqrstuvwxyzijUVhkBE+-/?";
const char DeBruijnMenu[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHI0123456789+-/?";

// What the fuzzer must know of a program: the keys to type at it, and the limits checkFrames holds
// its frames to. The name is both the file name under --dir and the name used in --programs and
// --replay.
struct ProgramInfo {
    const char* name;
    // Number of cell states: rule and totalistic digits in a frame must lie in 0 .. k - 1.
    int k;
    bool undetermined;  // its grid editor may leave the state k in the line
    // Its frames must show a complete rule: a rule line holding only "-" fails the run.
    bool workbench;
    const char* commands;  // its command keys
    // Entries left out are zero-filled. makeScript counts up to the first zero command and picks
    // among those, so a program needs at least one entry.
    Excursion excursions[5];
};

// clang-format off
const ProgramInfo programs[] = {
    {"bench41", 4, true, true, "rlgq#DxXyuz=:;@$T.,YBELRSUVGmp12td",
     {{'r', RuleEditor}, {'l', GridEditor}, {'T', DigitEditor}, {'t', ProbabilityMenu}, {'d', DeBruijnMenu}}},
    {"bench31", 3, true, true, "rlgq#DxXyuz=~@$T.,YBELRSUVGtd",
     {{'r', RuleEditor}, {'l', GridEditor}, {'T', DigitEditor}, {'t', ProbabilityMenu}, {'d', DeBruijnMenu}}},
    {"bench21", 2, false, true, "rlgq#Dxyu=~@$Tw.YBELRStd",
     {{'r', RuleEditor}, {'l', CursorEditor}, {'T', DigitEditor}, {'t', ProbabilityMenu}, {'d', DeBruijnMenu}}},
    {"bench22", 2, false, true, "rlgq#Dxyu=~@$Tw.YBELRStd",
     {{'r', RuleEditor}, {'l', CursorEditor}, {'T', DigitEditor}, {'t', ProbabilityMenu}, {'d', DeBruijnMenu}}},
    {"view23", 2, false, false, "rlgq#xyu@$t=~DBELRSY", {{'r', DigitEditor}, {'l', CursorEditor}, {'t', DigitEditor}}},
    {"view22", 2, false, false, "rlgq#xyu@$t=~DBELRSY", {{'r', DigitEditor}, {'l', CursorEditor}, {'t', DigitEditor}}},
    {"view42", 4, false, false, "rlgq#xyu", {{'r', DigitEditor}, {'l', CursorEditor}}},
    {"view43", 4, false, false, "rlgq#xyu", {{'r', DigitEditor}, {'l', CursorEditor}}},
    {"view33", 3, false, false, "rlgq#xyu", {{'r', DigitEditor}, {'l', CursorEditor}}},
    {"view32", 3, false, false, "rlgq#xyu", {{'r', DigitEditor}, {'l', CursorEditor}}},
};
// clang-format on

struct Options {
    // Directory of the programs to run; the path is dir/name.
    std::string dir = ".";
    // Left empty by the options, it is filled with the programs found executable in dir.
    std::vector<const ProgramInfo*> chosen;
    // Rounds over the chosen programs; not consulted when minutes is above 0.
    long runs = 20;
    unsigned long seed = 0;
    bool seedGiven = false;
    // Length at which makeScript stops adding. The draws do not depend on it, so a smaller value
    // with the same seed gives a prefix of the same script, handy for shortening a failure.
    int keys = 200;
    // 0 means that runs sets the end instead.
    double minutes = 0;
    // Seconds handed to alarm() in the child; 0 sets no alarm and so no limit.
    int timeout = 60;
    std::string replay;
    bool verbose = false;
};

std::string hexKey(int code)
{
    // Room for the longest result of a one-byte code, five characters and the terminator: 13 gives
    // {x0D}, 255 gives {xFF}.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "{x%02X}", code);
    return buffer;
}

// One key as script text: printable characters type themselves.
std::string scriptKey(int code)
{
    // A single left brace would open a token, so the script doubles it; a right brace outside a
    // token needs no such care.
    if (code == '{')
        return "{{";
    if (code >= 32 && code < 127)
        return std::string(1, static_cast<char>(code));
    return hexKey(code);
}

// The keys of an alphabet as script tokens: "{...}" or one character.
std::vector<std::string> tokens(const char* alphabet)
{
    std::vector<std::string> keys;
    for (const char* p = alphabet; *p;) {
        const char* end = p + 1;
        // A doubled brace is a token of two characters; otherwise the token runs through the next
        // right brace, so {x08}<> gives the three tokens {x08}, < and >. An opening brace without
        // its closing one must not occur in an alphabet, as strchr would then return null.
        if (*p == '{')
            end = p[1] == '{' ? p + 2 : std::strchr(p, '}') + 1;
        keys.emplace_back(p, end);
        p = end;
    }
    return keys;
}

// A random key script: plain keys of all 256 codes, digit runs for number entries,
// timed keys that cut screens and computations short, frame markers, and excursions
// into the editors and menus (a command key, keys meant for it, carriage return).
std::string makeScript(const ProgramInfo& program, unsigned long seed, int length)
{
    // The script depends on nothing but the program's entry, the seed and the length. Adding,
    // removing or reordering a draw below changes what the seeds printed earlier replay.
    std::mt19937_64 random(seed);
    // A number in 0 .. n - 1; n must be above 0.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A random code of `count` from `first`; q (quit) and n (no more, at the prompt)
    // mostly drawn again, so that most runs go on to the end of their script.
    auto anyKey = [&](int first, int count) {
        // A drawn q or n is kept one time in eight; otherwise the loop draws again until another
        // code comes or one of these two is kept.
        int code = first + pick(count);
        while ((code == 'q' || code == 'n') && pick(8) != 0)
            code = first + pick(count);
        return scriptKey(code);
    };
    const std::string commands = program.commands;
    std::string script = anyKey(32, 95);  // leave the start screen
    int typed = 1;
    while (typed < length) {
        // Shares out of 100: 25 arbitrary keys, 15 commands, 15 digit runs, 10 timed keys, 25
        // excursions, 5 frame markers and 5 of the g sequence at the end.
        const int choice = pick(100);
        if (choice < 25) {
            script += anyKey(0, 256);
            ++typed;
        } else if (choice < 40) {
            const char command = commands[static_cast<size_t>(pick(static_cast<int>(commands.size())))];
            // Three of four q are dropped; typed stays as it was, so the loop simply chooses
            // afresh.
            if (command == 'q' && pick(4) != 0)
                continue;  // keep most runs going
            script += command;
            ++typed;
        } else if (choice < 55) {
            const int digits = 1 + pick(6);
            for (int i = 0; i < digits; ++i)
                script += static_cast<char>('0' + pick(10));
            // Two runs in three end with a carriage return; the others end with an arbitrary key,
            // so that number entry is also broken off in odd ways.
            script += pick(3) ? "{cr}" : anyKey(0, 256);
            typed += digits + 1;
        } else if (choice < 65) {
            // Three delays in four are below 200, the rest spread up to 99999, so both early and
            // late interruptions occur.
            script += "{after " + std::to_string(pick(4) ? pick(200) : pick(100000)) + "}" + anyKey(32, 95);
            ++typed;
        } else if (choice < 90) {
            // An excursion: an editor or a menu, keys for it (a few timed, so that the
            // long computations they start are cut short, a few of any code), then
            // usually carriage return.
            int excursions = 0;
            // Testing the index first keeps the scan inside the array for the programs that fill
            // all five entries.
            while (excursions < 5 && program.excursions[excursions].command)
                ++excursions;
            const Excursion& excursion = program.excursions[pick(excursions)];
            const std::vector<std::string> keys = tokens(excursion.keys);
            script += excursion.command;
            // Three times in four 1 to 30 keys, otherwise 1 to 120. The last excursion can
            // therefore carry the script well past length.
            const int count = 1 + pick(pick(4) ? 30 : 120);
            for (int i = 0; i < count; ++i) {
                // Of 20 kinds, 14 type the key plainly, 4 delay it, 1 replaces it by an arbitrary
                // code and 1 puts a frame marker before it, so that frames are also checked in the
                // middle of an excursion.
                const int kind = pick(20);
                const std::string& key = keys[static_cast<size_t>(pick(static_cast<int>(keys.size())))];
                if (kind < 14)
                    script += key;
                else if (kind < 18)
                    script += "{after " + std::to_string(pick(3) ? pick(60) : pick(5000)) + "}" + key;
                else if (kind < 19)
                    script += anyKey(0, 256);
                else
                    script += "{dump}" + key;
            }
            // One time in five the return is left out, and the script goes straight on with
            // whatever comes next.
            if (pick(5))
                script += "{cr}";
            // Counts the command and the return besides the keys, even when the return was left
            // out: typed is only an estimate.
            typed += count + 2;
        } else if (choice < 95) {
            // Not counted in typed, since it is a marker and not a key; the other choices bring
            // the loop to its end.
            script += "{dump}";
        } else {
            // The keys g and x, with a delay below 300 between them, then a carriage return or y
            // with equal chance.
            script += "g{after " + std::to_string(pick(300)) + "}x" + (pick(2) ? "{cr}" : "y");
            typed += 3;
        }
    }
    return script;
}

// The verdict on one run; reason stays empty while ok is true.
struct Outcome {
    bool ok = true;
    std::string reason;
};

// A file that cannot be opened reads as empty text, so a run that left no dump is reported by
// checkFrames as having no frame.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expected is the exact length wanted; 0 accepts every length, the empty text included. The
// comparison works on single characters, so high must not exceed 9.
bool digitsWithin(const std::string& digits, int low, int high, size_t expected)
{
    if (expected && digits.size() != expected)
        return false;
    for (char c : digits)
        if (c < '0' + low || c > '0' + high)
            return false;
    return true;
}

// Checks the state block of every frame.
std::string checkFrames(const ProgramInfo& program, const std::string& frames)
{
    // Returns the first problem found, or empty text if there is none. Lines with a prefix not
    // tested below are passed over.
    std::istringstream in(frames);
    std::string line;
    int frame = 0;
    // Counts closed state blocks, so a dump broken off before its first end line does not pass.
    int ends = 0;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) == 0)
            frame = std::atoi(line.c_str() + 6);
        else if (line == "end")
            ++ends;
        // Names the frame read last, which is the one the current line belongs to.
        const std::string where = "frame " + std::to_string(frame) + ": ";
        if (line.rfind("rule ", 0) == 0) {
            // Either "-" for no complete rule or the digits of the table; their number is not
            // checked, only their range.
            const std::string value = line.substr(5);
            if (value != "-" && !digitsWithin(value, 0, program.k - 1, 0))
                return where + "rule digit out of range: " + value;
            if (value == "-" && program.workbench)
                return where + "a workbench program without a complete rule";
        } else if (line.rfind("totalistic ", 0) == 0) {
            if (!digitsWithin(line.substr(11), 0, program.k - 1, 0))
                return where + "totalistic digit out of range: " + line.substr(11);
        } else if (line.rfind("line ", 0) == 0) {
            // A line has exactly 320 cells. Where undetermined is set the digit k is accepted too:
            // 0 to 4 for bench41, but 0 to 3 for view42, which has the same k.
            if (!digitsWithin(line.substr(5), 0, program.undetermined ? program.k : program.k - 1, 320))
                return where + "line cell out of range";
        } else if (line.rfind("marks ", 0) == 0) {
            for (char c : line.substr(6))
                if (c != '.' && c != '+' && (c < '0' || c > '0' + program.k - 1))
                    return where + "bad mark '" + std::string(1, c) + "'";
        }
    }
    if (ends == 0)
        return "no frame written";
    return "";
}

// Runs one script in a child process and judges it in a fixed order: death by signal, exit status,
// standard error, and last the frames, which are read only if the first three show nothing.
Outcome runOnce(const Options& options, const ProgramInfo& program, unsigned long seed, const std::string& script)
{
    // Must be a writable array, because mkstemp puts the unique name in place of the X's.
    char dumpPattern[] = "/tmp/keyfuzz-XXXXXX";
    const int fd = mkstemp(dumpPattern);
    // Only the reserved name is needed: the program gets the dump's path on its command line.
    if (fd >= 0)
        close(fd);
    const std::string dumpPath = dumpPattern;
    const std::string errorPath = dumpPath + ".err";
    const std::string path = options.dir + "/" + program.name;
    std::fflush(stdout);  // the child must not write our buffered output again
    const pid_t pid = fork();
    if (pid == 0) {
        // The redirections and the alarm are set before execl because they outlast it: the program
        // starts with them in place.
        std::freopen(errorPath.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        // An unhandled SIGALRM ends the program, which the parent then reports as timed out.
        alarm(static_cast<unsigned>(options.timeout));
        execl(path.c_str(), path.c_str(), "--headless", "--keys", script.c_str(), "--dump", dumpPath.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails, for instance when the program does not exist; the parent
        // then reports exit status 127. _exit leaves out the exit handlers and stream flushing
        // inherited from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome outcome;
    const std::string errors = readFile(errorPath);
    if (WIFSIGNALED(status))
        outcome = {false, std::string("killed by signal ") + strsignal(WTERMSIG(status)) +
                              (WTERMSIG(status) == SIGALRM ? " (timed out)" : "")};
    else if (WEXITSTATUS(status) != 0)
        outcome = {false, "exit status " + std::to_string(WEXITSTATUS(status))};
    else if (!errors.empty())
        outcome = {false, "standard error: " + errors.substr(0, 2000)};
    else {
        const std::string problem = checkFrames(program, readFile(dumpPath));
        if (!problem.empty())
            outcome = {false, problem};
    }
    // A crash or a bad exit status also gets the start of the error text, where a sanitizer's
    // report would stand; the search avoids adding it twice.
    if (!outcome.ok && !errors.empty() && outcome.reason.find("standard error") == std::string::npos)
        outcome.reason += "\n" + errors.substr(0, 2000);
    // The files go after a failure too; the replay command makes them anew.
    std::remove(dumpPath.c_str());
    std::remove(errorPath.c_str());
    (void)seed;
    return outcome;
}

// The pointer leads into the static table, so it stays valid for the whole run; null means an
// unknown name.
const ProgramInfo* findProgram(const std::string& name)
{
    for (const ProgramInfo& p : programs)
        if (name == p.name)
            return &p;
    return nullptr;
}

// Status 2 keeps a wrong command line apart from status 1, which reports failed runs.
[[noreturn]] void usage(const std::string& message)
{
    std::fprintf(stderr, "keyfuzz: %s\n", message.c_str());
    std::exit(2);
}

// Mixes the base seed, the round and the program's name, so a program gets the same seeds
// whichever others run beside it. Seed 0 and run 1 start at 7919, and a first letter v (118) makes
// that 7919 * 31 + 118 = 245607. Overflow wraps, as unsigned arithmetic does.
unsigned long runSeed(unsigned long seed, const ProgramInfo& program, long run)
{
    unsigned long h = seed * 1000003ul + static_cast<unsigned long>(run) * 7919ul;
    for (const char* p = program.name; *p; ++p)
        h = h * 31 + static_cast<unsigned char>(*p);
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value, so that the loop does not take it for an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage("option " + arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--dir")
            options.dir = value();
        else if (arg == "--programs") {
            std::stringstream list(value());
            std::string name;
            while (std::getline(list, name, ','))
                if (const ProgramInfo* p = findProgram(name))
                    options.chosen.push_back(p);
                else
                    usage("unknown program '" + name + "'");
        } else if (arg == "--runs")
            options.runs = std::atol(value().c_str());
        else if (arg == "--seed") {
            options.seed = std::strtoul(value().c_str(), nullptr, 10);
            // Tells an explicit --seed 0 from no seed at all.
            options.seedGiven = true;
        } else if (arg == "--keys")
            options.keys = std::atoi(value().c_str());
        else if (arg == "--minutes")
            options.minutes = std::atof(value().c_str());
        else if (arg == "--timeout")
            options.timeout = std::atoi(value().c_str());
        else if (arg == "--replay")
            options.replay = value();
        else if (arg == "--verbose")
            options.verbose = true;
        else
            usage("unknown option '" + arg + "'");
    }
    if (!options.replay.empty()) {
        const size_t colon = options.replay.find(':');
        const ProgramInfo* program = findProgram(options.replay.substr(0, colon));
        // The test for the colon must precede the strtoul below, which reads from the character
        // after it.
        if (!program || colon == std::string::npos)
            usage("--replay takes PROGRAM:SEED");
        // This is the seed printed with the failure, already mixed by runSeed, and not the value
        // of --seed.
        const unsigned long seed = std::strtoul(options.replay.c_str() + colon + 1, nullptr, 10);
        // The run's --keys must be given again to get the whole script, which is why the printed
        // replay command includes it.
        const std::string script = makeScript(*program, seed, options.keys);
        std::printf("script: %s\n", script.c_str());
        const Outcome outcome = runOnce(options, *program, seed, script);
        std::printf("%s\n", outcome.ok ? "ok" : ("FAIL: " + outcome.reason).c_str());
        return outcome.ok ? 0 : 1;
    }
    // Without --programs, the programs absent from dir are passed over, so a partial build can be
    // fuzzed.
    if (options.chosen.empty())
        for (const ProgramInfo& p : programs)
            if (access((options.dir + "/" + p.name).c_str(), X_OK) == 0)
                options.chosen.push_back(&p);
    if (!options.seedGiven)
        options.seed =
            static_cast<unsigned long>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ul;
    std::printf("keyfuzz: seed %lu, %zu programs, %ld runs each, %d keys a run%s\n", options.seed,
                options.chosen.size(), options.runs, options.keys,
                options.minutes > 0 ? (", for " + std::to_string(options.minutes) + " minutes").c_str() : "");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    long total = 0, failures = 0, keys = 0;
    for (long run = 0; options.minutes > 0 || run < options.runs; ++run) {
        // Looked at once a round, so the round under way is finished and the run may go somewhat
        // over its time.
        if (options.minutes > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > options.minutes * 60)
            break;
        for (const ProgramInfo* program : options.chosen) {
            const unsigned long seed = runSeed(options.seed, *program, run);
            const std::string script = makeScript(*program, seed, options.keys);
            const Outcome outcome = runOnce(options, *program, seed, script);
            ++total;
            // Adds the length asked for, not the keys really typed, hence the "about" in the
            // summary.
            keys += options.keys;
            if (options.verbose)
                std::printf("%s %lu %s\n", program->name, seed, outcome.ok ? "ok" : "FAIL");
            if (!outcome.ok) {
                ++failures;
                std::printf("FAIL %s seed %lu: %s\n  replay: keyfuzz --dir %s --keys %d --replay %s:%lu\n",
                            program->name, seed, outcome.reason.c_str(), options.dir.c_str(), options.keys,
                            program->name, seed);
                // Shows a failure at once, even when the output goes to a file or pipe and more
                // rounds follow.
                std::fflush(stdout);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("keyfuzz: %ld runs, about %ld keys, %.1f minutes, %ld failures\n", total, keys, seconds / 60,
                failures);
    // Status 1 after one or more failures lets a calling script notice them.
    return failures ? 1 : 0;
}
