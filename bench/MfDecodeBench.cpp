// Decoding speed of the archive codecs beside zlib's inflate and memcpy on the same bytes, and
// loading a block of a block archive beside a plain read of the same bytes. Goals: LZSS at least
// half of inflate's speed; a stored block within 1.5 times a plain read.

#include "foundation/MfBlockFile.h"
#include "foundation/MfDecompress.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/formats/MfLZSSEncoder.h"
#include "tools/formats/MfRLEEncoder.h"

#include "bench/MfBenchFolder.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {
using Bytes = std::vector<MtUInt8>;
// One mebibyte of decoded data, the size of both inputs and of each archive block.
constexpr std::size_t kSize = 1 << 20;

// Content like the game's: words from a small vocabulary (text, tables, models) ...
const Bytes& Text()
{
    // Built on first use and then shared, with a fixed seed, so the codecs are measured on
    // identical bytes from run to run.
    static const Bytes text = [] {
        const char* words[] = {"vertex ",   "texture ",  "Root/Data/Art/", "0.000000 ",
                               "1.000000 ", "material ", "hero ",          "area ",
                               "{\n",       "}\n",       "frame ",         "joint "};
        std::mt19937 random(1);
        Bytes bytes;
        while (bytes.size() < kSize) {
            const char* word = words[random() % 12];
            bytes.insert(bytes.end(), word, word + std::strlen(word));
            // About one word in five is followed by a random byte, which breaks up repeats that
            // would otherwise be too easy to code.
            if (random() % 5 == 0)
                bytes.push_back(MtUInt8(random()));
        }
        // The loop can overshoot by part of a word; the cut makes the size exact.
        bytes.resize(kSize);
        return bytes;
    }();
    return text;
}

// ... and pictures with runs of one colour between noisy stretches (what run-length coding is for).
const Bytes& Picture()
{
    static const Bytes picture = [] {
        std::mt19937 random(2);
        Bytes bytes;
        while (bytes.size() < kSize) {
            // A run is 20 to 119 equal bytes long, followed by 8 random ones that run-length
            // coding gains nothing from.
            bytes.insert(bytes.end(), 20 + random() % 100, MtUInt8(random()));
            for (int i = 0; i < 8; ++i)
                bytes.push_back(MtUInt8(random()));
        }
        bytes.resize(kSize);
        return bytes;
    }();
    return picture;
}

Bytes Deflate(const Bytes& input)
{
    // On entry the size is the capacity, here zlib's upper bound for this input; compress2
    // replaces it with the length written, and the buffer is cut to that.
    uLongf size = compressBound(uLong(input.size()));
    Bytes out(size);
    compress2(out.data(), &size, input.data(), uLong(input.size()), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

void Inflate(benchmark::State& state, const Bytes& input)
{
    // Coding happens before the timed loop, so just the decoding is measured.
    const Bytes coded = Deflate(input);
    Bytes out(input.size());
    for (auto _ : state) {
        // uncompress reads this as the room available and overwrites it with the length produced,
        // so it is set again on each pass.
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, coded.data(), uLong(coded.size()));
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decoded bytes, not coded ones. The other benchmarks do the same, so their speeds
    // compare directly whatever the compression ratio.
    state.SetBytesProcessed(std::int64_t(state.iterations() * input.size()));
}

void DecodeLZSS(benchmark::State& state, const Bytes& input)
{
    const Bytes coded = MrEncodeLZSS(input);
    Bytes out(input.size());
    for (auto _ : state) {
        // Each pass takes a slot and gives it back, so the cost of both calls is part of the
        // measured time.
        const MtUInt16 slot = MrInitDecompress();
        MrDecodeLZSS(coded.data(), out.data(), MtULong(coded.size()), MtULong(out.size()), slot);
        MrEndDecompress(slot);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input.size()));
}

void DecodeRLE(benchmark::State& state, const Bytes& input)
{
    const Bytes coded = MrEncodeRLE(input);
    Bytes out(input.size());
    for (auto _ : state) {
        MrDecodeRLE(coded.data(), out.data(), MtULong(coded.size()), MtULong(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input.size()));
}

// Moves the same bytes with no decoding at all, the yardstick for the run-length decoder.
void Copy(benchmark::State& state, const Bytes& input)
{
    Bytes out(input.size());
    for (auto _ : state) {
        std::memcpy(out.data(), input.data(), input.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input.size()));
}

// A block archive holding the text stored and coded, and the same bytes as a plain file.
struct BlockFiles {
    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order of declaration.
    McBenchFolder mFolder;
    std::string mArchive = (mFolder.Path() / "bench.blk").string();
    std::string mPlain = (mFolder.Path() / "plain.bin").string();

    BlockFiles()
    {
        McBlockArchiveWriter writer;
        // The same text goes in twice, the second time with the flag that has it coded, so both
        // blocks load to identical bytes.
        writer.Add("stored.bin", Text());
        writer.Add("coded.bin", Text(), true);
        writer.Write(mArchive);
        MrWriteFormatFile(mPlain, Text());
    }
};

const BlockFiles& Files()
{
    // One set of files serves all the loading benchmarks; its folder is removed when the program
    // exits.
    static const BlockFiles files;
    return files;
}

void LoadBlock(benchmark::State& state, const char* name)
{
    McBlockFile archive;
    // The header is read once, ahead of the loop, so a pass measures the loading of one block.
    archive.LoadHeader(Files().mArchive.c_str());
    // The buffer has to hold the decoded block, which is kSize bytes because Text is.
    Bytes out(kSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(archive.LoadDiskBlock(name, nullptr, out.data()));
    state.SetBytesProcessed(std::int64_t(state.iterations() * kSize));
}

void PlainRead(benchmark::State& state)
{
    Bytes out(kSize);
    for (auto _ : state) {
        // Opening and closing are inside the loop, so they count towards the time the archive is
        // compared with.
        std::FILE* file = std::fopen(Files().mPlain.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(out.data(), 1, out.size(), file));
        std::fclose(file);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * kSize));
}
} // namespace

// The library names these function/case, as in "DecodeLZSS/text". The table in main looks results
// up by those names, so a rename has to be made in both places.
BENCHMARK_CAPTURE(DecodeLZSS, text, Text());
BENCHMARK_CAPTURE(Inflate, text, Text());
BENCHMARK_CAPTURE(Copy, text, Text());
BENCHMARK_CAPTURE(DecodeRLE, picture, Picture());
BENCHMARK_CAPTURE(DecodeLZSS, picture, Picture());
BENCHMARK_CAPTURE(Inflate, picture, Picture());
BENCHMARK_CAPTURE(Copy, picture, Picture());
BENCHMARK_CAPTURE(LoadBlock, stored, "stored.bin");
BENCHMARK(PlainRead);
BENCHMARK_CAPTURE(LoadBlock, coded, "coded.bin");

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    struct Ratio {
        const char* mProject;
        const char* mPeer;
        const char* mGoal;
    };
    // The ratios are of times, so lower is better: half of inflate's speed means at most 2.0 times
    // its time. An empty goal prints the ratio alone.
    const Ratio ratios[] = {
        {"DecodeLZSS/text", "Inflate/text", " (goal: at most 2.0)"},
        {"DecodeLZSS/picture", "Inflate/picture", " (goal: at most 2.0)"},
        {"DecodeRLE/picture", "Copy/picture", ""},
        {"LoadBlock/stored", "PlainRead", " (goal: at most 1.5)"},
        {"LoadBlock/coded", "PlainRead", ""},
    };
    for (const Ratio& ratio : ratios) {
        const double project = reporter.Time(ratio.mProject);
        const double peer = reporter.Time(ratio.mPeer);
        // Pairs without two positive times, such as those filtered out on the command line, are
        // passed over, so the division has a nonzero divisor.
        if (project > 0.0 && peer > 0.0)
            std::printf("%s time / %s time = %.3f%s\n", ratio.mProject, ratio.mPeer, project / peer,
                        ratio.mGoal);
    }
    benchmark::Shutdown();
    return 0;
}
