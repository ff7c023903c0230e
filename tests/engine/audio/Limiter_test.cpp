#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Limiter.h"

using engine::Limiter;

namespace {

constexpr int kRate = 44100;

/// Stereo frames of a 440 Hz sine whose amplitude follows `level` (seconds to amplitude).
template <typename Level>
std::vector<float> sine(double seconds, Level level)
{
    std::vector<float> samples;
    for (size_t f = 0; f < size_t(seconds * kRate); ++f) {
        const double t = double(f) / kRate;
        const float v = float(level(t) * std::sin(2 * M_PI * 440 * t));
        samples.push_back(v);
        samples.push_back(-v);
    }
    return samples;
}

float peak(const std::vector<float>& samples, size_t from = 0, size_t to = ~size_t(0))
{
    float p = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        p = std::max(p, std::fabs(samples[i]));
    return p;
}

} // namespace

TEST(Limiter, NothingLouderThanTheCeilingComesOutAndQuietSoundPassesUntouched)
{
    struct Case {
        const char* what;
        double level;
    };
    for (const Case& c : {Case{"quiet", 0.5}, Case{"just under", 0.88}, Case{"twice full scale", 2.0},
             Case{"three effects at full scale", 3.0}}) {
        SCOPED_TRACE(c.what);
        std::vector<float> input = sine(0.3, [&](double) { return c.level; });
        std::vector<float> output = input;
        Limiter limiter(0.891f, kRate, 2);
        // In blocks of odd sizes, as a device asks for them.
        for (size_t at = 0; at < output.size() / 2;) {
            const size_t block = std::min<size_t>(317, output.size() / 2 - at);
            limiter.process(output.data() + at * 2, block);
            at += block;
        }
        EXPECT_LE(peak(output), 0.891f);
        if (c.level < 0.891) {
            const size_t lag = limiter.getLatency() * 2;
            for (size_t i = lag; i < output.size(); i += 97)
                ASSERT_FLOAT_EQ(output[i], input[i - lag]) << "sample " << i;
        } else {
            EXPECT_GT(peak(output), 0.85f) << "limited, not silenced";
        }
    }
}

TEST(Limiter, TheGainComesBackAfterALoudBurstAndFallsBeforeAPeakArrives)
{
    // 0.1 s at four times full scale, then quiet: within the release the quiet part is back
    // at its own level.
    std::vector<float> samples = sine(0.6, [](double t) { return t < 0.1 ? 4.0 : 0.4; });
    const std::vector<float> input = samples;
    Limiter limiter(0.891f, kRate, 2, 0.08f);
    limiter.process(samples.data(), samples.size() / 2);
    EXPECT_LE(peak(samples), 0.891f);
    const size_t lag = limiter.getLatency() * 2;
    const size_t late = size_t(0.5 * kRate) * 2;
    EXPECT_NEAR(peak(samples, late), peak(input, late - lag), 0.01);
    // A click of one loud sample amid silence: the gain ramps down ahead of it, so the
    // sample itself comes out at the ceiling with no jump before it.
    std::vector<float> click(2000, 0.f);
    click[1000] = click[1001] = 3.f;
    Limiter clicks(0.891f, kRate, 2);
    clicks.process(click.data(), click.size() / 2);
    EXPECT_NEAR(peak(click), 0.891f, 0.001);
}
