#include "markora/model/marker_colour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace markora {
namespace {

TEST(MarkerColour, TextsReadBackAndAnythingElseIsRefused)
{
    for (const MarkerColour& colour : {MarkerColour{}, MarkerColour{MarkerColour::Kind::Bright}, MarkerColour::Picked(40, 200, 60),
                                       MarkerColour::Picked(0, 0, 255)})
        EXPECT_EQ(ParseMarkerColour(MarkerColourText(colour)), colour) << MarkerColourText(colour);
    EXPECT_EQ(MarkerColourText(MarkerColour::Picked(40, 200, 60)), "pick:40,200,60");
    for (const char* text : {"", "blue", "Red", "pick:", "pick:1,2", "pick:1,2,3,4", "pick:256,0,0", "pick:-1,0,0",
                             "pick:+1,2,3", "pick:1, 2,3", "pick:1,2,3 "})
        EXPECT_EQ(ParseMarkerColour(text), std::nullopt) << text;
}

struct Picture {
    int width, height;
    std::vector<std::uint8_t> bgra;
    Picture(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) : width(w), height(h), bgra(static_cast<std::size_t>(w) * h * 4)
    {
        for (int i = 0; i < w * h; ++i)
            Set(i % w, i / w, b, g, r);
    }
    void Set(int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r)
    {
        std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
    }
    BgraView View() const { return {bgra.data(), width, height, static_cast<std::ptrdiff_t>(width) * 4}; }
};

int ScoreAt(const BgraView& scores, int x, int y)
{
    return RedExcess(scores.pixels + y * scores.stride + static_cast<std::ptrdiff_t>(x) * 4);
}

// Red is the red excess of the picture itself; a picked colour scores its own hue and
// saturation high in any light and everything else of the room low.
TEST(MarkerColour, APickedColourScoresItsHueAndSaturationInAnyLight)
{
    Picture picture(8, 1, 130, 150, 170); // a beige wall
    const struct {
        std::uint8_t b, g, r;
        bool marker;
    } pixels[] = {{70, 205, 60, true}, {35, 100, 30, true}, {80, 240, 75, true},    // the sticker, dim, bright
                  {45, 40, 225, false}, {120, 150, 215, false}, {60, 100, 150, false}, // red, skin, floor
                  {20, 25, 22, false}, {130, 150, 170, false}};                      // near black, the wall
    for (int x = 0; x < 8; ++x)
        picture.Set(x, 0, pixels[x].b, pixels[x].g, pixels[x].r);
    std::vector<std::uint8_t> buffer;
    EXPECT_EQ(ScorePicture(picture.View(), MarkerColour{}, buffer).pixels, picture.View().pixels);
    const BgraView scores = ScorePicture(picture.View(), MarkerColour::Picked(60, 205, 70), buffer);
    for (int x = 0; x < 8; ++x)
        if (pixels[x].marker)
            EXPECT_GT(ScoreAt(scores, x, 0), 180) << x;
        else
            EXPECT_LT(ScoreAt(scores, x, 0), 60) << x;
}

// Bright scores how far the darkest channel is above the picture's own, so a white marker
// stands out by the same amount whether the mains light is up or down.
TEST(MarkerColour, BrightScoresWhatIsAboveThePicturesOwnBrightness)
{
    std::vector<std::uint8_t> buffer;
    std::vector<int> marker, wall;
    for (const std::uint8_t light : {100, 120}) {
        Picture picture(16, 16, light, static_cast<std::uint8_t>(light + 20), static_cast<std::uint8_t>(light + 40));
        picture.Set(5, 5, 250, 250, 250);
        picture.Set(9, 9, 60, 60, 250); // a red light: bright red is not white
        const BgraView scores = ScorePicture(picture.View(), MarkerColour{MarkerColour::Kind::Bright}, buffer);
        marker.push_back(ScoreAt(scores, 5, 5));
        wall.push_back(ScoreAt(scores, 0, 0));
        EXPECT_EQ(ScoreAt(scores, 9, 9), 0);
    }
    EXPECT_GT(marker[0], 120);
    EXPECT_LT(wall[0], 5);
    EXPECT_LT(wall[1], 5);
    EXPECT_NEAR(marker[0] - marker[1], 20, 3);
}

} // namespace
} // namespace markora
