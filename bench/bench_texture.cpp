// Loading the game's atlases: our reader of the texture container against a plain zlib
// inflate of the same bytes (the payloads deciphered beforehand), side by side in one run.
//
//   Decode/atlases: every generated .pvr.ccz from memory into pixels;
//   Load/atlases:   the same from the files, our way through the texture cache into textures
//                   (on the null renderer, so each gives up its pixels once "uploaded"); the
//                   peer reads each file whole, inflates it and frees the pixels;
//   oursVersion1:   the files rewritten as the first version of the format (pixel CRC-32).
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "config/BuildSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Bytes before the payload: the last header word read here starts at 28 and ends at 31, so the
// payload starts at 32.
constexpr size_t kHeaderSize = 32;

// One atlas in each form the benchmarks need, prepared before use so that no conversion is timed.
// The two file images differ only in two header words, and pixelBytes sizes the zlib output
// buffers.
struct Atlas {
    std::string path;
    std::vector<uint8_t> file;
    std::vector<uint8_t> version1File;
    std::vector<uint8_t> zlibStream;  // the payload, deciphered
    size_t pixelBytes = 0;
};

TextureKey gameKey()
{
    return TextureKey{{kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2, kGameTexturePvrSecretKey3,
        kGameTexturePvrSecretKey4}};
}

// Reads a little-endian word whatever the host's byte order: bytes 01 02 00 00 give 513. Each byte
// is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit a signed
// int. There is no bounds check, so offset + 3 must lie inside bytes.
uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16
        | uint32_t(bytes[offset + 3]) << 24;
}

// The inverse of wordAt(), lowest byte first: value 1 at offset 4 writes 01 00 00 00. The four
// bytes must already exist, as nothing is resized.
void putWordAt(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes[offset + size_t(b)] = uint8_t(value >> (8 * b));
}

const std::vector<Atlas>& atlases()
{
    // Built once, on the first call, then shared unchanged, so all benchmarks work on the same
    // atlases in the same order.
    static const std::vector<Atlas> all = [] {
        std::vector<Atlas> found;
        for (const auto& entry : fs::recursive_directory_iterator(std::string(JUBILORA_ASSET_DIR) + "/480x800")) {
            const std::string path = entry.path().string();
            // The length test comes first because size() - 8 would wrap around for a shorter path.
            if (!entry.is_regular_file() || path.size() < 8 || path.compare(path.size() - 8, 8, ".pvr.ccz") != 0)
                continue;
            std::ifstream in(path, std::ios::binary);
            Atlas atlas;
            atlas.path = path;
            atlas.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            PixelBuffer pixels;
            int width = 0, height = 0;
            // A file that does not decode is left out of every benchmark. Decoding first also
            // gives the pixels needed for the size and the checksum below.
            if (!TextureContainer::decode(atlas.file.data(), atlas.file.size(), path, gameKey(), pixels, width, height))
                continue;
            atlas.pixelBytes = pixels.size();
            const uint32_t payloadLength = wordAt(atlas.file, 28);
            atlas.zlibStream.assign(atlas.file.begin() + kHeaderSize, atlas.file.begin() + kHeaderSize + payloadLength);
            // Bit 0 of the word at 8 marks a ciphered payload; a plain one is already the zlib
            // stream and must not go through the cipher.
            if (wordAt(atlas.file, 8) & 1)
                TextureContainer::applyCipher(atlas.zlibStream.data(), atlas.zlibStream.size(), gameKey());
            // The payload is kept as it is; only the version word at 4 and the checksum word at 24
            // change. The checksum covers the decoded pixels, not the stored bytes.
            atlas.version1File = atlas.file;
            putWordAt(atlas.version1File, 4, 1);
            putWordAt(atlas.version1File, 24, uint32_t(crc32(0L, pixels.data(), uInt(pixels.size()))));
            found.push_back(std::move(atlas));
        }
        if (found.empty())
            std::fprintf(stderr, "bench_texture: no atlases under %s (build the assets target)\n", JUBILORA_ASSET_DIR);
        return found;
    }();
    return all;
}

// Throughput counts decoded pixel bytes rather than file sizes, so both sides are measured alike:
// atlases of 1 MB and 3 MB over 10 iterations give 40 MB. Call it after the timing loop, when the
// iteration count is final.
void countBytes(benchmark::State& state)
{
    size_t bytes = 0;
    for (const Atlas& atlas : atlases())
        bytes += atlas.pixelBytes;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["atlases"] = double(atlases().size());
}

void decodeWithOurs(benchmark::State& state, bool version1)
{
    const TextureKey key = gameKey();
    for (auto _ : state) {
        for (const Atlas& atlas : atlases()) {
            const std::vector<uint8_t>& file = version1 ? atlas.version1File : atlas.file;
            // A fresh buffer for each atlas, as on the zlib side, so neither side reuses the
            // previous output.
            PixelBuffer pixels;
            int width = 0, height = 0;
            if (!TextureContainer::decode(file.data(), file.size(), atlas.path, key, pixels, width, height))
                state.SkipWithError("an atlas did not decode");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    countBytes(state);
}

void BM_Decode_Ours(benchmark::State& state) { decodeWithOurs(state, false); }
void BM_Decode_OursVersion1(benchmark::State& state) { decodeWithOurs(state, true); }

void BM_Decode_Zlib(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Atlas& atlas : atlases()) {
            // Plain new[] leaves the bytes uninitialised; make_unique would add the cost of
            // zeroing them to the timing.
            std::unique_ptr<uint8_t[]> pixels(new uint8_t[atlas.pixelBytes]);
            // Holds the buffer's capacity going in and the bytes written coming out, so it is set
            // again for each atlas.
            uLongf size = uLongf(atlas.pixelBytes);
            if (uncompress(pixels.get(), &size, atlas.zlibStream.data(), uLong(atlas.zlibStream.size())) != Z_OK)
                state.SkipWithError("zlib failed");
            benchmark::DoNotOptimize(pixels.get());
        }
    }
    countBytes(state);
}

void BM_Load_Ours(benchmark::State& state)
{
    // addImage() below receives only a path, so the key has to be set beforehand.
    TextureCache::setPvrEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2, kGameTexturePvrSecretKey3,
        kGameTexturePvrSecretKey4);
    TextureCache* cache = TextureCache::getInstance();
    for (auto _ : state) {
        for (const Atlas& atlas : atlases()) {
            if (!cache->addImage(atlas.path))
                state.SkipWithError("an atlas did not load");
        }
        // Emptying the cache makes the next iteration load the files again instead of finding
        // their textures. Draining the pool lets go of autoreleased objects between iterations,
        // and neither cost is timed.
        state.PauseTiming();
        cache->removeAllTextures();
        AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
    }
    countBytes(state);
}

// The file read whole in one call, its payload deciphered in place and inflated; the pixels
// go as soon as the atlas is done, as ours go once the device has them (the texture keeps
// no CPU copy).
std::vector<uint8_t> readWhole(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fseek(file, 0, SEEK_END);
        long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        // ftell() gives -1 on failure, which becomes an empty buffer here. A short read is emptied
        // too, so callers see either the whole file or nothing.
        bytes.resize(size > 0 ? size_t(size) : 0);
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
        std::fclose(file);
    }
    return bytes;
}

void BM_Load_Zlib(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Atlas& atlas : atlases()) {
            // Read again on every pass, because the deciphering below overwrites this buffer.
            std::vector<uint8_t> file = readWhole(atlas.path);
            // Catches failed reads, which come back empty, and keeps the subtraction below from
            // wrapping around.
            if (file.size() < kHeaderSize) {
                state.SkipWithError("an atlas could not be read");
                break;
            }
            uint8_t* stream = file.data() + kHeaderSize;
            const size_t length = file.size() - kHeaderSize;
            TextureContainer::applyCipher(stream, length, gameKey());
            std::unique_ptr<uint8_t[]> pixels(new uint8_t[atlas.pixelBytes]);
            uLongf size = uLongf(atlas.pixelBytes);
            if (uncompress(pixels.get(), &size, stream, uLong(length)) != Z_OK)
                state.SkipWithError("zlib failed");
            benchmark::DoNotOptimize(pixels.get());
        }
    }
    countBytes(state);
}

} // namespace

BENCHMARK(BM_Decode_Ours)->Name("Decode/atlases/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_OursVersion1)->Name("Decode/atlases/oursVersion1")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Zlib)->Name("Decode/atlases/zlib")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Ours)->Name("Load/atlases/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load_Zlib)->Name("Load/atlases/zlib")->Unit(benchmark::kMillisecond);

JUBILORA_BENCHMARK_MAIN_WITH_RATIOS(
    "Same work on each side: Decode inflates every atlas from memory into pixels; Load reads each file "
    "whole, deciphers and inflates it, and lets the pixels go once done (ours to the null device).")
