// RC4 and Base64, ours against OpenSSL, on 4 KB and 1 MB.
#define OPENSSL_SUPPRESS_DEPRECATED 1
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rc4.h>

#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "formats/QVBase64Encode.h"
#include "formats/QVEncryptRC4.h"

namespace {

const unsigned char kKey[] = "QuenvaleJubiloraSav";
// Leaves out the terminating NUL that sizeof counts: 20 bytes in the array, 19 in the key.
const size_t kKeyLength = sizeof kKey - 1;

// Fills the buffer from a linear congruential generator with a fixed seed, so both sides and
// repeated runs get the same bytes.
std::vector<unsigned char> bytesOf(size_t size)
{
    std::vector<unsigned char> bytes(size);
    unsigned state = 12345;
    for (auto& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The first state is
        // 3554416254, whose bits 16 to 23 give the byte 220; the lowest bits are passed over
        // because they repeat after short periods.
        state = state * 1103515245 + 12345;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

// Makes the input for both decoders with our encoder, outside their timed loops, so they read
// identical text.
std::string base64Of(size_t size)
{
    std::vector<unsigned char> bytes = bytesOf(size);
    std::string text;
    quenvale::QVBase64Encode::encodeInto(bytes.data(), bytes.size(), text);
    return text;
}

// Both sides schedule the key on every call, as the archive does for each file.
void Rc4Ours(benchmark::State& state)
{
    std::vector<unsigned char> data = bytesOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Works in place, so each pass takes the previous pass's output. RC4 XORs with a key
        // stream, so the same key restores the data every second time; the amount of work does not
        // depend on the content.
        quenvale::QVEncryptRC4::crypt(kKey, kKeyLength, data.data(), data.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Rc4OpenSsl(benchmark::State& state)
{
    std::vector<unsigned char> data = bytesOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        RC4_KEY key;
        // RC4 advances the key state as it runs, so a key set once outside the loop would continue
        // its stream and leave the scheduling out of the figure.
        RC4_set_key(&key, static_cast<int>(kKeyLength), kKey);
        RC4(&key, data.size(), data.data(), data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncodeOurs(benchmark::State& state)
{
    std::vector<unsigned char> data = bytesOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Declared inside the loop so that growing a new string is part of the cost, as the new
        // buffer is for OpenSSL.
        std::string text;
        quenvale::QVBase64Encode::encodeInto(data.data(), data.size(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same as an engine string object, which costs one more copy of the text.
void EncodeOursString(benchmark::State& state)
{
    std::vector<unsigned char> data = bytesOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(quenvale::QVBase64Encode::encode(data.data(), data.size()));
        // Draining is timed too: it releases the string made in this pass and keeps the pool from
        // growing.
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncodeOpenSsl(benchmark::State& state)
{
    std::vector<unsigned char> data = bytesOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Sized as ours is: a new output buffer for every text.
        std::unique_ptr<unsigned char[]> out(new unsigned char[(data.size() + 2) / 3 * 4 + 1]);
        // OpenSSL ends the text with a NUL, which the extra byte above makes room for: 4096 bytes
        // become 5464 characters, so 5465 are allocated.
        EVP_EncodeBlock(out.get(), data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecodeOurs(benchmark::State& state)
{
    std::string text = base64Of(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // decode hands over an array through this pointer and the loop must free it with delete[].
        // Starting from null keeps the delete harmless if no array is set.
        unsigned char* bytes = nullptr;
        benchmark::DoNotOptimize(quenvale::QVBase64Encode::decode(text.c_str(), &bytes));
        delete[] bytes;
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecodeOpenSsl(benchmark::State& state)
{
    std::string text = base64Of(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // EVP_DecodeBlock writes three bytes for each four characters, padding included: 5464
        // characters fill 4098 bytes though the data is 4096, so the buffer is sized from the
        // text.
        std::unique_ptr<unsigned char[]> out(new unsigned char[text.size() * 3 / 4 + 1]);
        benchmark::DoNotOptimize(EVP_DecodeBlock(
            out.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

// The size is stated twice, in the name and in Arg, and nothing checks that they agree. The
// library appends the argument, giving "RC4/4KB/ours/4096"; RatioReporter strips that number and
// pairs entries whose names match up to the last slash.
BENCHMARK(Rc4Ours)->Name("RC4/4KB/ours")->Arg(4 << 10);
BENCHMARK(Rc4OpenSsl)->Name("RC4/4KB/openssl")->Arg(4 << 10);
BENCHMARK(Rc4Ours)->Name("RC4/1MB/ours")->Arg(1 << 20);
BENCHMARK(Rc4OpenSsl)->Name("RC4/1MB/openssl")->Arg(1 << 20);
BENCHMARK(EncodeOurs)->Name("Base64Encode/4KB/ours")->Arg(4 << 10);
// The "ours" prefix makes RatioReporter compare this variant with openssl and not with the plain
// version.
BENCHMARK(EncodeOursString)->Name("Base64Encode/4KB/oursAsString")->Arg(4 << 10);
BENCHMARK(EncodeOpenSsl)->Name("Base64Encode/4KB/openssl")->Arg(4 << 10);
BENCHMARK(EncodeOurs)->Name("Base64Encode/1MB/ours")->Arg(1 << 20);
BENCHMARK(EncodeOursString)->Name("Base64Encode/1MB/oursAsString")->Arg(1 << 20);
BENCHMARK(EncodeOpenSsl)->Name("Base64Encode/1MB/openssl")->Arg(1 << 20);
BENCHMARK(DecodeOurs)->Name("Base64Decode/4KB/ours")->Arg(4 << 10);
BENCHMARK(DecodeOpenSsl)->Name("Base64Decode/4KB/openssl")->Arg(4 << 10);
BENCHMARK(DecodeOurs)->Name("Base64Decode/1MB/ours")->Arg(1 << 20);
BENCHMARK(DecodeOpenSsl)->Name("Base64Decode/1MB/openssl")->Arg(1 << 20);

JUBILORA_BENCHMARK_MAIN_WITH_RATIOS(
    "Same work on each side: RC4 schedules the key and enciphers the whole buffer; Base64 encodes or "
    "decodes the same bytes into a new buffer (oursAsString also makes an engine string of it).")
