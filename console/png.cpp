// PNG files of our own making (8-bit RGB, not interlaced), so that the programs load no
// libpng or zlib: each row filtered (none, left or up, whichever leaves the smallest
// bytes), the rows compressed by deflate (matches found through a hash of three
// bytes, blocks with Huffman codes of their own), the whole wrapped in a zlib stream.
#include "png.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr int WindowSize = 32768;  // deflate's farthest match
constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr int HashBits = 15;
constexpr int MaxChain = 32;         // candidates tried per position
constexpr int BlockSymbols = 65536;  // symbols per block, each block its own codes
constexpr int EndOfBlock = 256;
constexpr int LiteralCodes = 286;
constexpr int DistanceCodes = 30;

// Length codes 257..285 and distance codes 0..29: their first values and extra bits.
constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block header lists the code lengths' own code lengths.
constexpr int lengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

int lengthCode(int length)
{
    int code = 0;
    while (code < 28 && lengthBase[code + 1] <= length)
        ++code;
    return code;
}

int distanceCode(int distance)
{
    int code = 0;
    while (code < 29 && distanceBase[code + 1] <= distance)
        ++code;
    return code;
}

// Bits appended to a byte vector, least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t value, int count)
    {
        buffer_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    void flush()
    {
        if (count_ > 0)
            out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

// A prefix code: the length of each symbol's code (at most `limit` bits, 0 for an
// unused symbol) and the codes, bit-reversed as deflate sends them.
struct HuffmanCode {
    std::vector<int> length;
    std::vector<std::uint32_t> code;

    void build(const std::vector<std::uint32_t>& frequency, int limit)
    {
        const int symbols = static_cast<int>(frequency.size());
        std::vector<std::uint32_t> weight(frequency);
        // Halving the weights until the tree is no deeper than `limit` costs little
        // here: only very skewed counts (long runs of one match) come near 15 bits.
        while (!tryBuild(weight, limit))
            for (std::uint32_t& w : weight)
                if (w > 0)
                    w = (w + 1) / 2;
        // Canonical codes, shortest first, in symbol order within a length.
        std::vector<int> count(static_cast<std::size_t>(limit) + 1, 0);
        for (int l : length)
            if (l > 0)
                ++count[l];
        std::vector<std::uint32_t> next(static_cast<std::size_t>(limit) + 2, 0);
        for (int bits = 1, first = 0; bits <= limit; ++bits) {
            first = (first + count[bits - 1]) << 1;
            next[bits] = static_cast<std::uint32_t>(first);
        }
        code.assign(static_cast<std::size_t>(symbols), 0);
        for (int s = 0; s < symbols; ++s)
            if (length[s] > 0) {
                std::uint32_t value = next[length[s]]++, reversed = 0;
                for (int b = 0; b < length[s]; ++b, value >>= 1)
                    reversed = (reversed << 1) | (value & 1);
                code[s] = reversed;
            }
    }

private:
    // Huffman's construction on the used symbols; false when a code would be longer
    // than `limit`. A lone used symbol gets a code of one bit, and a second symbol the
    // other bit, since decoders want complete codes.
    bool tryBuild(const std::vector<std::uint32_t>& weight, int limit)
    {
        const int symbols = static_cast<int>(weight.size());
        length.assign(static_cast<std::size_t>(symbols), 0);
        std::vector<int> used;
        for (int s = 0; s < symbols; ++s)
            if (weight[s] > 0)
                used.push_back(s);
        if (used.size() <= 1) {
            for (int s : used)
                length[s] = 1;
            length[used.empty() || used[0] != 0 ? 0 : 1] = 1;
            return true;
        }
        std::sort(used.begin(), used.end(), [&](int a, int b) { return weight[a] < weight[b]; });
        // Nodes: the leaves in rising weight, then the inner nodes in the order made,
        // which is rising weight too: two queues, always merging the two lightest.
        const std::size_t leaves = used.size();
        std::vector<std::uint64_t> nodeWeight(2 * leaves);
        std::vector<std::size_t> parent(2 * leaves, 0);
        for (std::size_t i = 0; i < leaves; ++i)
            nodeWeight[i] = weight[used[i]];
        std::size_t leaf = 0, inner = leaves, made = leaves;
        auto lightest = [&]() {
            if (leaf < leaves && (inner == made || nodeWeight[leaf] <= nodeWeight[inner]))
                return leaf++;
            return inner++;
        };
        while (made < 2 * leaves - 1) {
            const std::size_t a = lightest(), b = lightest();
            nodeWeight[made] = nodeWeight[a] + nodeWeight[b];
            parent[a] = parent[b] = made;
            ++made;
        }
        std::vector<int> depth(made, 0);
        for (std::size_t n = made - 1; n-- > 0;)
            depth[n] = depth[parent[n]] + 1;
        for (std::size_t i = 0; i < leaves; ++i) {
            if (depth[i] > limit)
                return false;
            length[used[i]] = depth[i];
        }
        return true;
    }
};

// A literal (0..255), the end of a block (256), or a match of `length` bytes at
// `distance` back.
struct Symbol {
    std::uint16_t length;  // 0: a literal
    std::uint16_t value;   // the literal, or the distance
};

// The code lengths of both codes as the run-length symbols of a block header: 16
// repeats the previous length 3-6 times, 17 and 18 give 3-10 and 11-138 zeros.
struct LengthRun {
    int symbol, extra, extraBits;
};

std::vector<LengthRun> runLengths(const std::vector<int>& lengths)
{
    std::vector<LengthRun> runs;
    for (std::size_t i = 0; i < lengths.size();) {
        const int value = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == value)
            ++run;
        std::size_t left = run;
        if (value == 0) {
            while (left >= 11) {
                const std::size_t n = std::min<std::size_t>(left, 138);
                runs.push_back({18, static_cast<int>(n - 11), 7});
                left -= n;
            }
            if (left >= 3) {
                runs.push_back({17, static_cast<int>(left - 3), 3});
                left = 0;
            }
        } else {
            runs.push_back({value, 0, 0});
            --left;
            while (left >= 3) {
                const std::size_t n = std::min<std::size_t>(left, 6);
                runs.push_back({16, static_cast<int>(n - 3), 2});
                left -= n;
            }
        }
        for (; left > 0; --left)
            runs.push_back({value, 0, 0});
        i += run;
    }
    return runs;
}

// One block with its own codes; `last` marks the stream's final block.
void writeBlock(BitWriter& out, const std::vector<Symbol>& symbols, bool last)
{
    std::vector<std::uint32_t> literalCount(LiteralCodes, 0), distanceCount(DistanceCodes, 0);
    for (const Symbol& s : symbols)
        if (s.length == 0)
            ++literalCount[s.value];
        else {
            ++literalCount[257 + lengthCode(s.length)];
            ++distanceCount[distanceCode(s.value)];
        }
    literalCount[EndOfBlock] = 1;
    HuffmanCode literals, distances;
    literals.build(literalCount, 15);
    distances.build(distanceCount, 15);
    int literalsSent = LiteralCodes, distancesSent = DistanceCodes;
    while (literalsSent > 257 && literals.length[literalsSent - 1] == 0)
        --literalsSent;
    while (distancesSent > 1 && distances.length[distancesSent - 1] == 0)
        --distancesSent;
    std::vector<int> lengths(literals.length.begin(), literals.length.begin() + literalsSent);
    lengths.insert(lengths.end(), distances.length.begin(), distances.length.begin() + distancesSent);
    const std::vector<LengthRun> runs = runLengths(lengths);
    std::vector<std::uint32_t> runCount(19, 0);
    for (const LengthRun& r : runs)
        ++runCount[r.symbol];
    HuffmanCode runCode;
    runCode.build(runCount, 7);
    int runCodesSent = 19;
    while (runCodesSent > 4 && runCode.length[lengthOrder[runCodesSent - 1]] == 0)
        --runCodesSent;

    out.bits(last ? 1 : 0, 1);
    out.bits(2, 2);  // Huffman codes of the block's own
    out.bits(static_cast<std::uint32_t>(literalsSent - 257), 5);
    out.bits(static_cast<std::uint32_t>(distancesSent - 1), 5);
    out.bits(static_cast<std::uint32_t>(runCodesSent - 4), 4);
    for (int i = 0; i < runCodesSent; ++i)
        out.bits(static_cast<std::uint32_t>(runCode.length[lengthOrder[i]]), 3);
    for (const LengthRun& r : runs) {
        out.bits(runCode.code[r.symbol], runCode.length[r.symbol]);
        if (r.extraBits > 0)
            out.bits(static_cast<std::uint32_t>(r.extra), r.extraBits);
    }
    for (const Symbol& s : symbols) {
        if (s.length == 0) {
            out.bits(literals.code[s.value], literals.length[s.value]);
            continue;
        }
        const int l = lengthCode(s.length), d = distanceCode(s.value);
        out.bits(literals.code[257 + l], literals.length[257 + l]);
        out.bits(static_cast<std::uint32_t>(s.length - lengthBase[l]), lengthExtra[l]);
        out.bits(distances.code[d], distances.length[d]);
        out.bits(static_cast<std::uint32_t>(s.value - distanceBase[d]), distanceExtra[d]);
    }
    out.bits(literals.code[EndOfBlock], literals.length[EndOfBlock]);
}

std::uint32_t hashAt(const std::uint8_t* p)
{
    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 2654435761u) >> (32 - HashBits);
}

// The deflate stream of `data`: greedy matching, the longest of the last MaxChain
// positions with the same three bytes.
void deflate(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out)
{
    BitWriter writer(out);
    std::vector<std::int32_t> head(std::size_t{1} << HashBits, -1), previous(WindowSize, -1);
    std::vector<Symbol> symbols;
    symbols.reserve(BlockSymbols);
    const std::size_t size = data.size();
    auto insert = [&](std::size_t at) {
        if (at + MinMatch > size)
            return;
        const std::uint32_t h = hashAt(&data[at]);
        previous[at % WindowSize] = head[h];
        head[h] = static_cast<std::int32_t>(at);
    };
    std::size_t at = 0;
    while (at < size) {
        int bestLength = 0, bestDistance = 0;
        if (at + MinMatch <= size) {
            const std::size_t most = std::min<std::size_t>(MaxMatch, size - at);
            std::int32_t candidate = head[hashAt(&data[at])];
            for (int tries = 0; candidate >= 0 && tries < MaxChain; ++tries) {
                const std::size_t from = static_cast<std::size_t>(candidate);
                if (at - from > WindowSize - 1)
                    break;
                std::size_t length = 0;
                while (length < most && data[from + length] == data[at + length])
                    ++length;
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = static_cast<int>(at - from);
                    if (length == most)
                        break;
                }
                candidate = previous[from % WindowSize];
            }
        }
        if (bestLength >= MinMatch) {
            symbols.push_back({static_cast<std::uint16_t>(bestLength), static_cast<std::uint16_t>(bestDistance)});
            for (int i = 0; i < bestLength; ++i)
                insert(at + i);
            at += static_cast<std::size_t>(bestLength);
        } else {
            symbols.push_back({0, data[at]});
            insert(at);
            ++at;
        }
        if (symbols.size() == BlockSymbols) {
            writeBlock(writer, symbols, at == size);
            symbols.clear();
        }
    }
    if (!symbols.empty() || size == 0)
        writeBlock(writer, symbols, true);
    writer.flush();
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < data.size();) {
        // 5552 bytes at most between reductions keep b below 2^32.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

struct CrcTable {
    std::uint32_t entry[256];
};

constexpr CrcTable makeCrcTable()
{
    CrcTable table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table.entry[n] = c;
    }
    return table;
}

constexpr CrcTable crcTable = makeCrcTable();

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, type and data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < out.size(); ++i)
        crc = crcTable.entry[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    put32(out, crc ^ 0xFFFFFFFFu);
}

// The sum of the bytes taken as signed: the usual measure of how well a filtered row
// will compress (small differences compress best).
std::uint64_t cost(const std::uint8_t* row, std::size_t size)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += row[i] < 128 ? row[i] : 256 - row[i];
    return sum;
}

// The rows, each led by its filter byte: none (0), the byte a pixel to the left (1) or
// the byte above (2), whichever costs least.
std::vector<std::uint8_t> filteredRows(const Picture& picture)
{
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::uint8_t> raw(stride), above(stride, 0), left(stride), up(stride);
    std::vector<std::uint8_t> rows;
    rows.reserve((stride + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t c = picture.rgb[static_cast<std::size_t>(y) * picture.width + x];
            raw[x * 3] = static_cast<std::uint8_t>(c >> 16);
            raw[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
            raw[x * 3 + 2] = static_cast<std::uint8_t>(c);
        }
        for (std::size_t i = 0; i < stride; ++i) {
            left[i] = static_cast<std::uint8_t>(raw[i] - (i >= 3 ? raw[i - 3] : 0));
            up[i] = static_cast<std::uint8_t>(raw[i] - above[i]);
        }
        const std::uint64_t costs[3] = {cost(raw.data(), stride), cost(left.data(), stride), cost(up.data(), stride)};
        const int filter = static_cast<int>(std::min_element(costs, costs + 3) - costs);
        const std::vector<std::uint8_t>& chosen = filter == 0 ? raw : filter == 1 ? left : up;
        rows.push_back(static_cast<std::uint8_t>(filter));
        rows.insert(rows.end(), chosen.begin(), chosen.end());
        above.swap(raw);
    }
    return rows;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Picture& picture)
{
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(picture.width));
    put32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, rows filtered, not interlaced
    chunk(file, "IHDR", header);
    const std::vector<std::uint8_t> rows = filteredRows(picture);
    std::vector<std::uint8_t> stream = {0x78, 0x01};  // zlib: deflate with a 32 kB window
    deflate(rows, stream);
    put32(stream, adler32(rows));
    chunk(file, "IDAT", stream);
    chunk(file, "IEND", {});
    return file;
}
