/*
 * Picks foot events out of already parsed EVENT parameters and supplies the words that stand for a
 * contact and a side. ReadFootEvents walks the parallel lists by one index, compares each label
 * and context with those same words and appends what matches; its return value holds a message on
 * damage and nothing otherwise.
 */
#include "labfiles/c3d_events.h"

#include <algorithm>
#include <cctype>

namespace labfiles {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can become.
bool SameWords(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string_view C3dEventLabel(FootContact contact)
{
    return contact == FootContact::Strike ? "Foot Strike" : "Foot Off";
}

std::string_view C3dEventContext(FootSide side)
{
    return side == FootSide::Left ? "Left" : "Right";
}

std::optional<std::string> ReadFootEvents(const C3dParameters& parameters, double firstFrameTime, std::vector<FootEvent>& events)
{
    const C3dParameter* used = parameters.Find("EVENT", "USED");
    const C3dParameter* contexts = parameters.Find("EVENT", "CONTEXTS");
    const C3dParameter* labels = parameters.Find("EVENT", "LABELS");
    const C3dParameter* times = parameters.Find("EVENT", "TIMES");
    const auto count = used ? used->Count16() : std::nullopt;
    if (!count || *count == 0 || !contexts)
        return std::nullopt;  // no events, or none of a side
    const auto n = static_cast<std::size_t>(*count);
    // CONTEXTS is not counted here: String gives an empty view past the end, so an event without a
    // context matches neither side and is skipped.
    if (!labels || labels->StringCount() < n || !times || times->type != kC3dFloat || times->Count() < 2 * n)
        return "EVENT:USED says " + std::to_string(n) + " events, EVENT:LABELS and TIMES do not hold them all";
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view label = labels->String(i), context = contexts->String(i);
        const auto minutes = times->Number(2 * i), seconds = times->Number(2 * i + 1);
        if (!minutes || !seconds)
            return "EVENT:TIMES entry " + std::to_string(i + 1) + " is not a number";
        FootEvent event;
        // TIMES holds a (minutes, seconds) pair per event: 1 and 2.5 with a first frame at 0.5
        // give 60 + 2.5 - 0.5 = 62.
        event.time = *minutes * 60 + *seconds - firstFrameTime;
        if (SameWords(label, C3dEventLabel(FootContact::Strike)))
            event.contact = FootContact::Strike;
        else if (SameWords(label, C3dEventLabel(FootContact::Off)))
            event.contact = FootContact::Off;
        else
            continue;
        if (SameWords(context, C3dEventContext(FootSide::Left)))
            event.side = FootSide::Left;
        else if (SameWords(context, C3dEventContext(FootSide::Right)))
            event.side = FootSide::Right;
        else
            continue;
        events.push_back(event);
    }
    return std::nullopt;
}

} // namespace labfiles
