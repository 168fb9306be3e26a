#include "labfiles/c3d_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using labfiles::C3dProcessor;

// VAX F floats by their bytes in the file (the first 16-bit word holds sign, exponent and the
// high mantissa bits), with the values the format defines: 0.1m × 2^(exponent − 128), those
// below the IEEE single's normal range as zero.
TEST(C3dWords, DecFloatsOverTheirWholeRange)
{
    const struct {
        std::string bytes;
        float value;
    } cases[] = {
        {{'\x80', '\x40', '\0', '\0'}, 1.0f},
        {{'\x80', '\xc0', '\0', '\0'}, -1.0f},
        {{'\x20', '\x43', '\x00', '\x80'}, 40.125f},
        {{'\xff', '\x7f', '\xff', '\xff'}, std::ldexp(static_cast<float>(0xFFFFFF), 127 - 24)},
        {{'\x80', '\x01', '\0', '\0'}, std::ldexp(1.0f, -126)},  // the least normal single
        {{'\x80', '\x00', '\0', '\0'}, 0.0f},                    // 2^-128: read as zero
        {{'\x00', '\x81', '\0', '\0'}, 0.0f},                    // −2^-127: read as zero
        {{'\0', '\0', '\0', '\0'}, 0.0f},
        {{'\x7f', '\x00', '\xff', '\xff'}, 0.0f},  // exponent 0 is zero whatever the mantissa
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labfiles::LoadFloat<C3dProcessor::Dec>(c.bytes.data()), c.value) << c.value;
        std::string point = c.bytes + c.bytes + c.bytes + c.bytes;
        float four[4];
        labfiles::LoadPointFloats<C3dProcessor::Dec>(point.data(), four);
        for (const float v : four)
            EXPECT_EQ(v, c.value);
    }
}

} // namespace
