// The web site's one module: all ten programs, the one named by the page's `program`
// parameter runs.
#include <string>

#include "compact_entry.h"
#include "console/browser_host.h"
#include "workbench_entry.h"

int main(int argc, char** argv)
{
    const std::string name = browserParameter(argc, argv, "program");
    std::string names;
    for (const VariantParams& program : variants) {
        if (name == program.name)
            return program.workbench ? workbenchMain(argc, argv, program.id) : compactMain(argc, argv, program.id);
        names += std::string(names.empty() ? "" : " ") + program.name;
    }
    showBrowserMessage((name.empty() ? std::string("no program given") : "unknown program '" + name + "'") +
                       " (program= one of " + names + ")");
    return 2;
}
