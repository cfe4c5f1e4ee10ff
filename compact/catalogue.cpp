#include "catalogue.h"

#include <cstring>

#include "console/console.h"
#include "core/number_display.h"
#include "core/rule_commands.h"
#include "core/rule_commands.h"
#include "core/tables.h"
#include "core/variant.h"
#include "rule_columns.h"

namespace {

// Each catalogue is one text of N rules of W characters, rule m at (m - 1) W, with
// no separators. Repeated rules are kept: the numbering counts them.
// clang-format off
// view23: 14 rules of 32 characters
const char view23Rules[] =
    "00AC324A8D30329A99A108A46C9FDCB7"  // 1
    "088686698669337E8669699E699E9EE7"  // 2
    "088E8CC78EAEE5888CC7E67FE7717118"  // 3
    "088E8EE78EE7E7798EE7E779E7797996"  // 4
    "088071C431F94830C78A435E015198DC"  // 5
    "1008088608868669088686698669699E"  // 6
    "11000100000010110111001011001100"  // 7
    "28CA858DC0500D0512AAA0BACBBB94B3"  // 8
    "381E3AFA19D7CECBCE5867F7206F7B6E"  // 9
    "4A1ADAD80AAC3E8E8AEE4D138308E0FB"  // 10
    "88EF636569ABE6994C073A1FF3AC5EFE"  // 11
    "8A0FFA23E1FF8558675AFF0B53AD9FCB"  // 12
    "A3F73FA3A81F3F4AE4280DED0E317F1B"  // 13
    "D2BF4202000000005CEDB7C000000000"  // 14
    ;

// view22: 8 rules of 32 characters
const char view22Rules[] =
    "00100110010000001011110001011101"  // 1
    "00110011101101111110111110000000"  // 2
    "01000110000011111011011000110100"  // 3
    "10110001010001010000101011110001"  // 4
    "10110100011001000000101101011000"  // 5
    "11000100000010110111001011001100"  // 6
    "11000100000010110111001011001000"  // 7
    "11010110011001111011101111100101"  // 8
    ;

// view42: 90 rules of 16 characters
const char view42Rules[] =
    "0000012233331111"  // 1
    "0000021232311000"  // 2
    "0000112232211000"  // 3
    "0000121232310000"  // 4
    "0000122313221000"  // 5
    "0001310000012100"  // 6
    "0010321000321010"  // 7
    "0010032000132011"  // 8
    "0010102010332233"  // 9
    "0010132000231011"  // 10
    "0010230200100001"  // 11
    "0012030200100220"  // 12
    "0010132000132011"  // 13
    "0013331303033023"  // 14
    "0023111031322011"  // 15
    "0023323310033133"  // 16
    "0100002323111111"  // 17
    "0100002232311111"  // 18
    "0100010323212121"  // 19
    "0100021121101101"  // 20
    "0100021123301101"  // 21
    "0100320333033113"  // 22
    "0102220002123003"  // 23
    "0110001323211113"  // 24
    "0110013230203233"  // 25
    "0110031111222333"  // 26
    "0120330111101331"  // 27
    "0010321000321010"  // 28
    "0020013111222033"  // 29
    "0020221113030110"  // 30
    "0100002323111001"  // 31
    "0100002323211121"  // 32
    "0100012222233300"  // 33
    "0100121233320000"  // 34
    "0100122233331111"  // 35
    "0100211001022220"  // 36
    "0100311022223330"  // 37
    "0110012222233331"  // 38
    "0110122033301111"  // 39
    "0111003221022222"  // 40
    "0111003222102333"  // 41
    "0200010323003133"  // 42
    "0200012303223303"  // 43
    "0200001323211112"  // 44
    "0200122102233233"  // 45
    "0200110123123010"  // 46
    "0201212113312303"  // 47
    "0210012222223331"  // 48
    "0220010323203233"  // 49
    "0230013022200303"  // 50
    "0230013022200313"  // 51
    "0232020000100012"  // 52
    "0200211301023220"  // 53
    "0310020330100001"  // 54
    "0310020101103102"  // 55
    "0310020101103122"  // 56
    "0310102020230000"  // 57
    "0313320330100001"  // 58
    "0310020101103122"  // 59
    "0100211001022220"  // 60
    "1002033112212122"  // 61
    "1200012222233000"  // 62
    "1202000213121123"  // 63
    "1210012222233000"  // 64
    "1211133030313323"  // 65
    "1222330131213111"  // 66
    "1222330131213113"  // 67
    "2000013111213333"  // 68
    "2013300233223300"  // 69
    "2110013112033331"  // 70
    "2120320203223021"  // 71
    "2120320203223023"  // 72
    "2200013112033331"  // 73
    "2213331303033023"  // 74
    "2222003031000213"  // 75
    "2222003031000210"  // 76
    "2300013111213330"  // 77
    "2313113000001333"  // 78
    "2322022110002201"  // 79
    "3003003300123120"  // 80
    "3030111032310222"  // 81
    "3031300300330012"  // 82
    "3110220211131302"  // 83
    "3100002022011123"  // 84
    "3120202022011123"  // 85
    "3122320211331223"  // 86
    "3223212330100010"  // 87
    "3312020131133323"  // 88
    "3320001132030011"  // 89
    "2332212222200001"  // 90
    ;

// view43: 18 rules of 22 characters
const char view43Rules[] =
    "0000002311131003311110"  // 1
    "0000011112232212000000"  // 2
    "0000011212031312213203"  // 3
    "0000011212323121001200"  // 4
    "0000012133331121000000"  // 5
    "0000013121031030323210"  // 6
    "0000013201102233120133"  // 7
    "0000021230011320000000"  // 8
    "0000101112332221001003"  // 9
    "0001101112302221001333"  // 10
    "0001101112302221001333"  // 11
    "0010020103132231021003"  // 12
    "0003233200313222310200"  // 13
    "0100011112232212000000"  // 14
    "1001003111003132203010"  // 15
    "1300320111220222313133"  // 16
    "3101123221102332133320"  // 17
    "3103310311333113301220"  // 18
    ;

// view33: 10 rules of 15 characters
const char view33Rules[] =
    "000011201210000"  // 1
    "000101220120021"  // 2
    "010000212211100"  // 3
    "010020002111002"  // 4
    "020000212211100"  // 5
    "020101220001001"  // 6
    "102111211202020"  // 7
    "110120002222112"  // 8
    "210201000201020"  // 9
    "211220020020222"  // 10
    ;

// view32: 17 rules of 11 characters
const char view32Rules[] =
    "00012012000"  // 1
    "00021021000"  // 2
    "00100221120"  // 3
    "00100222120"  // 4
    "00102110120"  // 5
    "01002122012"  // 6
    "01010122220"  // 7
    "01022100222"  // 8
    "02010202120"  // 9
    "02011120110"  // 10
    "02121112202"  // 11
    "10022201212"  // 12
    "11021000021"  // 13
    "20101102010"  // 14
    "20200011222"  // 15
    "20210120222"  // 16
    "21000221212"  // 17
    ;

// clang-format on

struct Catalogue {
    ProgramId id;
    const char* text;
    int width;
};

const Catalogue catalogues[] = {
    {ProgramId::View23, view23Rules, 32},
    {ProgramId::View22, view22Rules, 32},
    {ProgramId::View42, view42Rules, 16},
    {ProgramId::View43, view43Rules, 22},
    {ProgramId::View33, view33Rules, 15},
    {ProgramId::View32, view32Rules, 11},
};

const Catalogue* currentCatalogue()
{
    for (const Catalogue& catalogue : catalogues)
        if (catalogue.id == variant().id)
            return &catalogue;
    return nullptr;
}

} // namespace

int compactRuleWidth()
{
    const Catalogue* catalogue = currentCatalogue();
    return catalogue ? catalogue->width : 0;
}

int compactCatalogueLength()
{
    const Catalogue* catalogue = currentCatalogue();
    return catalogue ? static_cast<int>(std::strlen(catalogue->text)) : 0;
}

const char* compactStoredRule(int m)
{
    const Catalogue* catalogue = currentCatalogue();
    if (!catalogue || m < 1 || m > variant().storedRules)
        return nullptr;
    return catalogue->text + (m - 1) * catalogue->width;
}

void copyCompactRule(int m)
{
    const char* rule = compactStoredRule(m);
    if (!rule)
        return;
    if (variant().entries > 0) {
        loadRuleColumns(rule);
    } else {
        const int width = compactRuleWidth();
        std::memcpy(core.totalisticRule, rule, static_cast<size_t>(width));
        core.totalisticRule[width] = '\0';
    }
}

void loadCompactRule(int m)
{
    showRuleNumber(static_cast<unsigned>(m));
    copyCompactRule(m);
}

void commandCompactStoredRule()
{
    showRuleNumber(static_cast<unsigned>(variant().storedRules));
    loadCompactRule(clampStoredRuleNumber(readNumber()));
}

void showAllCompactRules()
{
    showRuleSeries(1, variant().storedRules, loadCompactRule);
}
