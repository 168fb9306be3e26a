/*
 * Turns the bytes of a whole C3D file, passed as a string, into a C3dContents. ReadC3dForTest
 * takes the header first, since it tells where the parameters start, gathers the parameter
 * records, names them once all groups are known, and runs CheckConsistency before it decodes a
 * frame. A required parameter that is absent surfaces as std::out_of_range from map::at, not as
 * std::runtime_error. Numbers are read as little-endian and floats are copied as they stand, so
 * the host must be little-endian too.
 */
#pragma once

// A second, deliberately plain reader of C3D files for the tests, written from the format's
// public documentation apart from the product's reader: it reads the header words, walks the
// parameter records by their offsets, makes the consistency checks of common readers and
// decodes floating-point 3D data. Any surprise throws.

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace labfiles::test {

// raw holds the elements in file order with the first dimension running fastest; a scalar has
// empty dims. The accessors check type before they read, apart from Text.
struct C3dParam {
    int type = 0;                 // -1 char, 1 byte, 2 int16, 4 float
    std::vector<int> dims;
    std::vector<unsigned char> raw;

    // The result is signed, so a stored 65535 comes back as −1; callers that need the full range
    // cast it to uint16_t.
    int Int(std::size_t i = 0) const
    {
        if (type != 2 || raw.size() < 2 * (i + 1))
            throw std::runtime_error("not an int16 parameter");
        return static_cast<std::int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    }
    float Float() const
    {
        if (type != 4 || raw.size() != 4)
            throw std::runtime_error("not a float parameter");
        float f;
        std::memcpy(&f, raw.data(), 4);
        return f;
    }
    std::vector<float> Floats() const
    {
        if (type != 4)
            throw std::runtime_error("not a float parameter");
        std::vector<float> out(raw.size() / 4);
        std::memcpy(out.data(), raw.data(), raw.size());
        return out;
    }
    std::string Text() const { return {raw.begin(), raw.end()}; }
    std::vector<std::string> Strings() const
    {
        if (type != -1 || dims.size() != 2)
            throw std::runtime_error("not a string list");
        std::vector<std::string> out;
        // dims[0] is the width and dims[1] the number of strings: with {32, 2} the second string
        // is bytes 32 to 63. Padding stays in.
        for (int i = 0; i < dims[1]; ++i)
            out.emplace_back(raw.begin() + i * dims[0], raw.begin() + (i + 1) * dims[0]);
        return out;
    }
};

// The four floats match a stored point byte for byte, and whole rows are copied into it, so adding
// or reordering members would break the decoding.
struct C3dPoint {
    float x, y, z, residual;
};

struct C3dContents {
    std::vector<std::uint16_t> header;   // the 256 words of block 1
    int parameterBlocks = 0;
    int processor = 0;
    std::map<std::string, C3dParam> params;  // "GROUP:NAME"
    std::vector<std::string> groupOrder;
    std::vector<std::vector<C3dPoint>> frames;
};

/// What common readers check before they trust a file: the header against the parameters
/// (points, first and last frame, frame rate, analog samples per frame, data start), TRIAL's
/// range against POINT:FRAMES, every label, the parameter blocks, the events' lists.
inline void CheckConsistency(const C3dContents& c)
{
    auto check = [](bool ok, const std::string& what) {
        if (!ok)
            throw std::runtime_error("inconsistent: " + what);
    };
    auto trimmed = [](std::string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
            s.pop_back();
        return s;
    };
    const int points = c.params.at("POINT:USED").Int();
    const float rate = c.params.at("POINT:RATE").Float();
    float headerRate;
    std::memcpy(&headerRate, &c.header[10], 4);
    check(c.header[1] == points, "header points against POINT:USED");
    check(headerRate == rate, "header frame rate against POINT:RATE");
    check(c.header[8] == c.params.at("POINT:DATA_START").Int(), "header data start against POINT:DATA_START");
    // Blocks count from 1: parameters that start at block 2 and fill 3 blocks take 2, 3 and 4, so
    // data may start at 5 at the earliest.
    check(c.header[8] >= (c.header[0] & 0xFF) + c.parameterBlocks, "data start inside the parameter blocks");
    const auto& start = c.params.at("TRIAL:ACTUAL_START_FIELD");
    const auto& end = c.params.at("TRIAL:ACTUAL_END_FIELD");
    // The frame number is split into a low and a high word: 4464 and 1 make 4464 + 65536 = 70000.
    // The cast undoes the sign that Int gives a low word above 32767.
    const long first = static_cast<std::uint16_t>(start.Int(0)) + 65536L * start.Int(1);
    const long last = static_cast<std::uint16_t>(end.Int(0)) + 65536L * end.Int(1);
    check(c.header[3] == std::min(first, 65535L) && c.header[4] == std::min(last, 65535L), "header frames against TRIAL");
    const auto frames = static_cast<std::uint16_t>(c.params.at("POINT:FRAMES").Int());
    // Both ends count, hence the + 1. A stored 65535 means at least that many frames, since the
    // word can't hold more.
    check(frames == 65535 ? last - first + 1 >= 65535 : last - first + 1 == frames, "TRIAL against POINT:FRAMES");
    const float analogRate = c.params.at("ANALOG:RATE").Float();
    check(analogRate / rate == static_cast<float>(c.header[9]), "header analog samples per frame against ANALOG:RATE / POINT:RATE");
    check(c.header[2] == c.params.at("ANALOG:USED").Int() * c.header[9], "header analog measurements against ANALOG:USED");
    if (points > 0) {
        const auto labels = c.params.at("POINT:LABELS").Strings();
        check(labels.size() >= static_cast<std::size_t>(points), "POINT:LABELS against POINT:USED");
        for (int i = 0; i < points; ++i)
            check(!trimmed(labels[static_cast<std::size_t>(i)]).empty() && labels[static_cast<std::size_t>(i)].size() == labels[0].size(),
                  "label " + std::to_string(i + 1) + "'s width");
        check(c.params.at("POINT:DESCRIPTIONS").Strings().size() >= static_cast<std::size_t>(points), "POINT:DESCRIPTIONS against POINT:USED");
    }
    // A file without events passes; once EVENT:USED exists, the lists below become mandatory and
    // must have exactly that many entries.
    if (c.params.count("EVENT:USED")) {
        const auto events = static_cast<std::size_t>(c.params.at("EVENT:USED").Int());
        for (const char* list : {"EVENT:CONTEXTS", "EVENT:LABELS", "EVENT:DESCRIPTIONS", "EVENT:SUBJECTS"})
            check(c.params.at(list).Strings().size() == events, std::string(list) + " against EVENT:USED");
        check(c.params.at("EVENT:TIMES").dims == std::vector<int>{2, static_cast<int>(events)}, "EVENT:TIMES against EVENT:USED");
    }
}

inline C3dContents ReadC3dForTest(const std::string& file)
{
    auto u8 = [&](std::size_t at) -> unsigned {
        if (at >= file.size())
            throw std::runtime_error("read past the end at " + std::to_string(at));
        return static_cast<unsigned char>(file[at]);
    };
    auto i8 = [&](std::size_t at) { return static_cast<int>(static_cast<signed char>(u8(at))); };
    auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(u8(at) | u8(at + 1) << 8); };

    C3dContents c;
    for (std::size_t w = 0; w < 256; ++w)
        c.header.push_back(u16(2 * w));
    const std::size_t paramStart = (u8(0) - 1) * 512;
    c.parameterBlocks = static_cast<int>(u8(paramStart + 2));
    c.processor = static_cast<int>(u8(paramStart + 3));

    std::map<int, std::string> groupNames;
    struct Raw {
        int group;
        std::string name;
        C3dParam p;
    };
    // Parameters wait here until the walk ends, because a group's record may follow those of its
    // parameters.
    std::vector<Raw> raws;
    std::size_t at = paramStart + 4;
    while (true) {
        // The sign of the length marks a locked entry and isn't part of the length.
        const int nameChars = std::abs(i8(at));
        const int id = i8(at + 1);
        if (nameChars == 0)
            break;
        std::string name(file.substr(at + 2, static_cast<std::size_t>(nameChars)));
        const std::size_t offsetPos = at + 2 + static_cast<std::size_t>(nameChars);
        const int offset = static_cast<std::int16_t>(u16(offsetPos));
        if (id < 0) {
            groupNames[-id] = name;
            c.groupOrder.push_back(name);
        } else {
            std::size_t q = offsetPos + 2;
            C3dParam p;
            p.type = i8(q);
            const int nd = static_cast<int>(u8(q + 1));
            q += 2;
            // Starting from 1 gives a scalar, with no dimensions, its one element, while a
            // dimension of 0 leaves no bytes.
            int count = 1;
            for (int d = 0; d < nd; ++d) {
                p.dims.push_back(static_cast<int>(u8(q++)));
                count *= p.dims.back();
            }
            const int bytes = count * std::abs(p.type);
            for (int b = 0; b < bytes; ++b)
                p.raw.push_back(static_cast<unsigned char>(u8(q++)));
            raws.push_back({id, name, p});
        }
        // Tested after the record is stored, since an offset of 0 marks the last record, not an
        // empty one.
        if (offset == 0)
            break;
        // The offset counts from its own position, not from the start of the record.
        at = offsetPos + static_cast<std::size_t>(offset);
        if (at >= paramStart + 512 * static_cast<std::size_t>(c.parameterBlocks))
            throw std::runtime_error("inconsistent: a parameter record past the declared blocks");
    }
    for (const Raw& r : raws)
        c.params[groupNames.at(r.group) + ":" + r.name] = r.p;

    CheckConsistency(c);
    const int points = c.params.at("POINT:USED").Int();
    const std::size_t dataStart = (static_cast<std::size_t>(c.params.at("POINT:DATA_START").Int()) - 1) * 512;
    const auto& end = c.params.at("TRIAL:ACTUAL_END_FIELD");
    const auto& start = c.params.at("TRIAL:ACTUAL_START_FIELD");
    // TRIAL gives the count because POINT:FRAMES stops at 65535.
    const long frames = (static_cast<std::uint16_t>(end.Int(0)) + 65536L * end.Int(1))
                      - (static_cast<std::uint16_t>(start.Int(0)) + 65536L * start.Int(1)) + 1;
    // A negative scale marks floating-point data.
    if (c.params.at("POINT:SCALE").Float() >= 0)
        throw std::runtime_error("integer data: not what these tests expect");
    for (long f = 0; f < frames; ++f) {
        std::vector<C3dPoint> row(static_cast<std::size_t>(points));
        // A frame is 16 bytes per point with no room for analog samples: with 2 points, frame 2
        // begins 64 bytes into the data.
        const std::size_t rowAt = dataStart + static_cast<std::size_t>(f) * 16 * row.size();
        if (rowAt + 16 * row.size() > file.size())
            throw std::runtime_error("data cut short");
        std::memcpy(row.data(), file.data() + rowAt, 16 * row.size());
        c.frames.push_back(row);
    }
    // The size must match exactly, so padding or analog values after the points throw as well.
    if (dataStart + static_cast<std::size_t>(frames) * 16 * static_cast<std::size_t>(points) != file.size())
        throw std::runtime_error("bytes after the last frame");
    return c;
}

} // namespace labfiles::test
