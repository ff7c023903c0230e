// A test sound: a 16-bit mono WAV of a 440 Hz tone at 22050 Hz, which a mixer at 44.1 kHz
// stereo has to convert.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace audiotest {

inline void writeTone(const std::string& path, double seconds, int amplitude)
{
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds);
    auto word = [](std::ofstream& out, uint32_t value, int bytes) {
        out.write(reinterpret_cast<char*>(&value), bytes);
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    word(out, 36 + samples * 2, 4);
    out << "WAVEfmt ";
    word(out, 16, 4), word(out, 1, 2), word(out, 1, 2), word(out, rate, 4), word(out, rate * 2, 4);
    word(out, 2, 2), word(out, 16, 2);
    out << "data";
    word(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        word(out, uint32_t(uint16_t(int16_t(amplitude * std::sin(2 * M_PI * 440 * i / rate)))), 2);
}

} // namespace audiotest
