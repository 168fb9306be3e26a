#pragma once

// Made-up C3D files for the tests, laid out byte by byte from the format's documentation apart
// from the product's writer: any processor type, integer or floating-point points, and the
// quirks other labs' writers leave (parameters missing, too few blocks declared, one unit per
// point, FRAMES at its 65535 limit).

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace labfiles::test {

struct MadeUpC3d {
    int processor = 84;  // 84 Intel, 85 DEC, 86 MIPS
    bool floats = true;
    float scale = 0.1f;  // mm per integer unit; stored negative for floating-point data
    float rate = 100;
    std::vector<std::string> labels = {"LHEE", "RTOE"};
    std::size_t frames = 3;
    /// Point m of frame f: X, Y, Z (mm, or integer units) and the residual word.
    std::array<float, 4> (*point)(std::size_t f, std::size_t m) = [](std::size_t f, std::size_t m) {
        return std::array<float, 4>{10.0f * static_cast<float>(f) + static_cast<float>(m), 100.0f, -20.0f * static_cast<float>(m), 1};
    };
    int analogWords = 0;           // per frame, after the points
    std::set<std::string> omit;    // POINT parameters left out
    int declaredBlocks = 0;        // 0: the blocks the parameters fill
    int unitEntries = 0;           // 0: UNITS as one string; else as that many "mm" entries
    std::string units = "mm";
    long framesParameter = -1;     // POINT:FRAMES as stored; -1: the frame count, up to 65535
    bool trial = false;            // TRIAL:ACTUAL_START_FIELD and ACTUAL_END_FIELD

    std::string Bytes() const
    {
        std::string parameters{'\x01', '\x50', '\0', static_cast<char>(processor)};
        std::size_t lastOffset = 0;
        auto record = [&](int id, const std::string& name) {
            if (lastOffset)
                PutWord(parameters, lastOffset, static_cast<std::uint16_t>(parameters.size() - lastOffset));
            parameters += static_cast<char>(name.size());
            parameters += static_cast<char>(id);
            parameters += name;
            lastOffset = parameters.size();
            parameters += std::string(2, '\0');
        };
        auto word = [&](const std::string& name, std::uint16_t v) {
            if (omit.count(name))
                return;
            record(1, name);
            parameters += std::string{'\x02', '\0'};
            AppendWord(parameters, v);
            parameters += '\0';
        };
        auto real = [&](const std::string& name, float v) {
            if (omit.count(name))
                return;
            record(1, name);
            parameters += std::string{'\x04', '\0'};
            AppendFloat(parameters, v);
            parameters += '\0';
        };
        auto strings = [&](int group, const std::string& name, const std::vector<std::string>& values, std::size_t length) {
            record(group, name);
            parameters += std::string{'\xff', '\x02', static_cast<char>(length), static_cast<char>(values.size())};
            for (const std::string& v : values)
                parameters += v + std::string(length - v.size(), ' ');
            parameters += '\0';
        };
        const std::uint16_t framesWord = static_cast<std::uint16_t>(frames > 65535 ? 65535 : frames);
        const std::size_t blocksGuess = 1 + (400 + labels.size() * 36) / 512;
        const std::uint16_t dataStart = static_cast<std::uint16_t>(2 + blocksGuess);
        record(-1, "POINT");
        parameters += '\0';
        word("USED", static_cast<std::uint16_t>(labels.size()));
        word("FRAMES", framesParameter >= 0 ? static_cast<std::uint16_t>(framesParameter) : framesWord);
        real("SCALE", floats ? -scale : scale);
        real("RATE", rate);
        word("DATA_START", dataStart);
        strings(1, "LABELS", labels, 32);
        if (unitEntries > 0)
            strings(1, "UNITS", std::vector<std::string>(static_cast<std::size_t>(unitEntries), units), units.size());
        else {
            record(1, "UNITS");
            parameters += std::string{'\xff', '\x01', static_cast<char>(units.size())} + units + '\0';
        }
        if (trial) {
            record(-2, "TRIAL");
            parameters += '\0';
            for (const auto& [name, value] : {std::pair{"ACTUAL_START_FIELD", std::size_t{1}}, std::pair{"ACTUAL_END_FIELD", frames}}) {
                record(2, name);
                parameters += std::string{'\x02', '\x01', '\x02'};
                AppendWord(parameters, static_cast<std::uint16_t>(value & 0xFFFF));
                AppendWord(parameters, static_cast<std::uint16_t>(value >> 16));
                parameters += '\0';
            }
        }
        const std::size_t used = (parameters.size() + 511) / 512;
        if (used > blocksGuess)
            throw std::runtime_error("the parameters need more blocks than the data start leaves");
        parameters[2] = static_cast<char>(declaredBlocks > 0 ? declaredBlocks : static_cast<int>(used));
        parameters.resize(blocksGuess * 512, '\0');

        std::string out(512, '\0');
        out[0] = 2;
        out[1] = 0x50;
        PutWord(out, 2, static_cast<std::uint16_t>(labels.size()));
        PutWord(out, 4, static_cast<std::uint16_t>(analogWords));
        PutWord(out, 6, 1);
        PutWord(out, 8, framesWord);
        PutFloat(out, 12, floats ? -scale : scale);
        PutWord(out, 16, dataStart);
        PutWord(out, 18, analogWords > 0 ? 1 : 0);
        PutFloat(out, 20, rate);
        out += parameters;
        for (std::size_t f = 0; f < frames; ++f) {
            for (std::size_t m = 0; m < labels.size(); ++m)
                for (const float v : point(f, m))
                    floats ? AppendFloat(out, v) : AppendWord(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
            for (int a = 0; a < analogWords; ++a)
                floats ? AppendFloat(out, 7.0f) : AppendWord(out, 7);
        }
        return out;
    }

private:
    void PutWord(std::string& out, std::size_t at, std::uint16_t v) const
    {
        const std::string w = Word(v);
        out.replace(at, 2, w);
    }
    void PutFloat(std::string& out, std::size_t at, float v) const { out.replace(at, 4, Float(v)); }
    void AppendWord(std::string& out, std::uint16_t v) const { out += Word(v); }
    void AppendFloat(std::string& out, float v) const { out += Float(v); }
    std::string Word(std::uint16_t v) const
    {
        const char lo = static_cast<char>(v & 0xFF), hi = static_cast<char>(v >> 8);
        return processor == 86 ? std::string{hi, lo} : std::string{lo, hi};
    }
    /// IEEE bytes, big-endian for MIPS; for DEC a VAX F float: four times the IEEE value with
    /// its 16-bit halves swapped.
    std::string Float(float v) const
    {
        std::uint32_t bits;
        const float stored = processor == 85 ? v * 4 : v;
        std::memcpy(&bits, &stored, 4);
        if (processor == 85)
            bits = bits << 16 | bits >> 16;
        std::string le(4, '\0');
        for (int i = 0; i < 4; ++i)
            le[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (8 * i));
        return processor == 86 ? std::string(le.rbegin(), le.rend()) : le;
    }
};

} // namespace labfiles::test
