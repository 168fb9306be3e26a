#include "analyser/model/gait/gait_report_table.h"

#include <gtest/gtest.h>

namespace analyser::cycles {
namespace {

// The report's columns: today's value, the reference's mean ± SD (its own score for the
// profile rows), the earlier value and the signed change; a change that rounds to nothing has
// no sign, and what either session lacks is n/a.
TEST(ReportTable, ReferenceEarlierAndChangeColumns)
{
    GaitSummary today;
    today.parameters = {{"L", "stride_time", 1.1, "s"}, {"L", "stance", 60.0, "%"}, {"L", "cadence", 109.0, "steps/min"},
                        {"L", "gait_profile_score", 4.5, "deg"}, {"L", "speed", std::nullopt, "m/s"}};
    EarlierSession earlier{"before", {}, {{"L", "stride_time", 1.25, "s"}, {"L", "stance", 59.95, "%"}, {"L", "cadence", 109.00004, "steps/min"},
                                          {"L", "gait_profile_score", 6.0, "deg"}, {"L", "speed", 1.1, "m/s"}}};
    GaitReference reference;
    reference.parameters = {{"stride_time", 1.08, 0.02, "s"}};
    reference.walks = {{"a", Side::Left, {{1.0, 2.0, 3.0}, 2.0}}, {"b", Side::Right, {{1.0, 2.0, 3.0}, 3.0}}};
    const TextTable table = ReportParameterTable(today, &reference, &earlier);
    ASSERT_EQ(table[0], (std::vector<std::string>{"parameter", "unit", "L", "reference", "earlier L", "change L"}));
    auto row = [&](const std::string& name) {
        for (const auto& r : table)
            if (r[0] == name)
                return r;
        return std::vector<std::string>{};
    };
    struct Case {
        const char* name;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"stride_time", {"stride_time", "s", "1.100", "1.080 ± 0.020", "1.250", "-0.150"}},
        {"stance", {"stance", "%", "60.000", "n/a", "59.950", "+0.050"}},
        {"cadence", {"cadence", "steps/min", "109.000", "n/a", "109.000", "0.000"}},
        {"speed", {"speed", "m/s", "n/a", "n/a", "1.100", "n/a"}},
        {"gait_profile_score", {"gait_profile_score", "deg", "4.500", "2.500", "6.000", "-1.500"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(row(c.name), c.cells) << c.name;
    // Without a reference or an earlier session their columns go, and the note says why.
    EXPECT_EQ(ReportParameterTable(today, nullptr, nullptr)[0], (std::vector<std::string>{"parameter", "unit", "L"}));
    EXPECT_EQ(ReportNotes(today, nullptr, nullptr, {}).front(), kNoReferenceNote);
}

// The page names each parameter in words with its unit; a count has none, and a name the
// report does not know stays as it is rather than vanish.
TEST(ReportTable, ParameterCaptions)
{
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"stride_time", "s"}, "Stride time [s]"},
        {{"double_support", "%"}, "Double support [%]"},
        {{"cadence", "steps/min"}, "Cadence [steps/min]"},
        {{"speed", "m/s"}, "Speed [m/s]"},
        {{"gait_profile_score", "deg"}, "Gait profile score [deg]"},
        {{"cycles", ""}, "Cycles"},
        {{"new_thing", "m"}, "new_thing [m]"},
    };
    for (const auto& [in, caption] : cases)
        EXPECT_EQ(ParameterCaption(in.first, in.second), caption) << in.first;
    // Every parameter the report lists has its words.
    for (const std::string& name : GaitParameterNames())
        EXPECT_NE(ParameterCaption(name, ""), name);
    for (const char* name : ProfileParameterNames())
        EXPECT_NE(ParameterCaption(name, ""), name);
}

} // namespace
} // namespace analyser::cycles
