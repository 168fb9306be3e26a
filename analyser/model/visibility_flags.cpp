/*
 * Carries the 28 curve flags between a stored text, an array and the two graph panels. Reading and
 * writing the panels use the same index formula, so flags read and written back land on the same
 * curves.
 */
#include "analyser/model/visibility_flags.h"

#include "analyser/model/graph_panel.h"

namespace analyser {
namespace {

// Ten joints and four UR curves make 14 flags a panel, so the lower panel starts at index 14 and
// its UR curve 2 is flag 14 + 10 + 2 = 26.
constexpr int kPanelFlags = kJointSlots + kUrCurves;

} // namespace

VisibilityFlags ParseVisibility(std::string_view stored)
{
    VisibilityFlags flags{};
    // The defaults go in first: a stored text of five characters then sets flags 0–4 and leaves
    // 5–27 as they are here.
    for (int i = 0; i < kVisibilityLength; ++i)
        flags[i] = kDefaultVisibility[i] == '1';
    // One flag per character: a UTF-8 continuation byte belongs to the character before it.
    int i = 0;
    for (const char byte : stored) {
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80)
            continue;
        if (i == kVisibilityLength)
            break;
        flags[i++] = byte == '1';
    }
    return flags;
}

std::string FormatVisibility(const VisibilityFlags& flags)
{
    std::string text;
    for (bool on : flags)
        text += on ? '1' : '0';
    return text;
}

VisibilityFlags ReadVisibilityFlags(const GraphPanel& upper, const GraphPanel& lower)
{
    VisibilityFlags flags{};
    const GraphPanel* panels[2] = {&upper, &lower};
    for (int g = 0; g < 2; ++g) {
        for (int s = 0; s < kJointSlots; ++s)
            flags[kPanelFlags * g + s] = panels[g]->JointVisible(s);
        for (int k = 0; k < kUrCurves; ++k)
            flags[kPanelFlags * g + kJointSlots + k] = panels[g]->UrVisible(k);
    }
    return flags;
}

void WriteVisibilityFlags(const VisibilityFlags& flags, GraphPanel& upper, GraphPanel& lower)
{
    GraphPanel* panels[2] = {&upper, &lower};
    for (int g = 0; g < 2; ++g) {
        for (int s = 0; s < kJointSlots; ++s)
            panels[g]->SetJointVisible(s, flags[kPanelFlags * g + s]);
        for (int k = 0; k < kUrCurves; ++k)
            panels[g]->SetUrVisible(k, flags[kPanelFlags * g + kJointSlots + k]);
    }
}

} // namespace analyser
