#include "search.h"

#include "core/evolution.h"
#include "core/program_rule.h"
#include "core/variant.h"
#include "listing.h"
#include "state.h"

namespace {

constexpr int MaxPeriod = 4;

struct ListingSettings {
    int itemsPerLine;  // 0: the program offers no search of this period
    const char* separator;
    const StatusTexts* status;
};

// Precursor searches use the settings of period 1.
// clang-format off
//                                            period 1                    period 2                   period 3                   period 4
// ORDER: ProgramId
const ListingSettings listingSettings[WorkbenchCount][MaxPeriod] = {
    /* bench41 */ {{1, " ",  &StatusSetA}, {1, " ", &StatusSetA}, {1, " ", &StatusSetB}, {0, "",  nullptr}},
    /* bench31 */ {{2, "  ", &StatusSetA}, {2, " ", &StatusSetA}, {1, " ", &StatusSetB}, {1, " ", &StatusSetB}},
    /* bench21 */ {{2, "  ", &StatusSetA}, {2, " ", &StatusSetA}, {1, " ", &StatusSetB}, {1, " ", &StatusSetB}},
    /* bench22 */ {{1, "  ", &StatusSetA}, {1, " ", &StatusSetA}, {0, "",  nullptr},     {0, "",  nullptr}},
};
// clang-format on

const ListingSettings* settingsFor(int period)
{
    const int row = workbenchRow();
    if (row < 0 || period < 1 || period > MaxPeriod)
        return nullptr;
    const ListingSettings& s = listingSettings[row][period - 1];
    return s.itemsPerLine > 0 ? &s : nullptr;
}

}  // namespace

int longestSearchPeriod()
{
    int period = 0;
    while (settingsFor(period + 1))
        ++period;
    return period;
}

bool searchFits(const Search& search, int r)
{
    const int reach = searchPeriod(search) * r;
    return search.kind == Search::Kind::Precursors || (search.shift >= -reach && search.shift <= reach);
}

EdgeMarks searchMarks(const StepRule& rule, const Search& search)
{
    EdgeMarks marks = makeEdgeMarks(searchDiagram(rule.k, searchWordLength(search, rule.r)));
    markSearchWords(marks, search, rule.r, rule.next.data());
    return marks;
}

namespace {

// The last listing planned, with what it was planned from (the rule's k, r and table and
// the search): a search given again under the same rule prints it without marking,
// pruning and walking the diagram again.
struct KeptListing {
    bool valid = false;
    int k = 0;
    int r = 0;
    std::vector<std::int16_t> next;
    Search search;
    SubdiagramListing listing;
};

KeptListing kept;

bool plannedFrom(const KeptListing& kept, const StepRule& rule, const Search& search)
{
    return kept.valid && kept.k == rule.k && kept.r == rule.r && kept.next == rule.next &&
           kept.search.kind == search.kind && kept.search.state == search.state &&
           kept.search.period == search.period && kept.search.shift == search.shift;
}

}  // namespace

// The search's marks and the listing planned from them. It never reads a key: out of
// line (and exported) it stays out of the listing command, which Asyncify instruments
// for its page pauses, and web/asyncify_remove.txt keeps it out of Asyncify, though it
// calls the pruning's pass through a std::function.
OUT_OF_LINE SubdiagramListing planSearchListing(const StepRule& rule, const Search& search)
{
    EdgeMarks marks = searchMarks(rule, search);
    return planListing(marks);
}

namespace {

const SubdiagramListing& listingOf(const StepRule& rule, const Search& search)
{
    if (!plannedFrom(kept, rule, search)) {
        kept.valid = false;
        kept.listing = planSearchListing(rule, search);
        kept.k = rule.k;
        kept.r = rule.r;
        kept.next = rule.next;
        kept.search = search;
        kept.valid = true;
    }
    return kept.listing;
}

}  // namespace

void runSearch(const Search& search)
{
    const VariantParams& v = variant();
    const ListingSettings* settings = settingsFor(searchPeriod(search));
    if (!settings || !searchFits(search, v.r))
        return;
    deBruijn.pager.itemsPerLine = static_cast<std::int16_t>(settings->itemsPerLine);
    const StepRule rule = programStepRule();
    printStatus(settings->status->marking);
    printListing(listingOf(rule, search), *settings->status, settings->separator);
}

void forgetListingPlan() { kept = KeptListing{}; }
