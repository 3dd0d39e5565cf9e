/*
 * Checks that every image the app names loads at double scale and at the point size its controls
 * use, and that it draws a glyph on a transparent ground. A second test checks that the filled
 * star is opaque at its centre where the empty star is clear.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "uikit/views/Image.h"

namespace {

using uikit::Image;

struct Artwork {
    const char* name;
    coregraphics::Size size;
};

// Every image the app names, at the size in points its controls show it.
const Artwork artwork[] = {
    {"filled_star", {30, 30}},
    {"empty_star", {30, 30}},
    {"search", {20, 20}},
    {"searchLocation", {20, 20}},
    {"Vector", {20, 20}},
    {"LeftActionable", {20, 20}},
    {"RadioButtonsuncheck", {24, 24}},
    {"RadioRedButtons", {24, 24}},
    {"tab_home", {25, 25}},
    {"tab_map", {25, 25}},
    {"tab_event", {25, 25}},
    {"tab_friends", {25, 25}},
    {"tab_menu", {25, 25}},
};

TEST(ArtworkTest, EveryNamedImageShipsAsADrawnDoubleScaleImage) {
    for (const auto& art : artwork) {
        SCOPED_TRACE(art.name);
        auto image = Image::named(art.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
        EXPECT_EQ(image->size(), art.size);
        // A glyph on a transparent ground: some pixels painted, some left clear.
        std::size_t painted = 0;
        // Pixels are read as four bytes each with alpha last, so stepping by 4 from index 3 visits
        // only alpha values. A 30-point star at scale 2 is 60×60, which gives 3600 alpha bytes.
        for (std::size_t i = 3; i < image->pixels().size(); i += 4) {
            painted += image->pixels()[i] == 255;
        }
        auto total = image->pixels().size() / 4;
        // More than 5% of pixels must be fully opaque and at least one must not be. For the
        // 3600-pixel star, more than 180 pixels are needed.
        EXPECT_GT(painted, total / 20);
        EXPECT_LT(painted, total);
        EXPECT_EQ(image->pixelAt(0, 0).alpha, 0);
    }
}

TEST(ArtworkTest, TheFilledStarIsSolidWhereTheEmptyOneIsOpen) {
    auto filled = Image::named("filled_star");
    auto empty = Image::named("empty_star");
    ASSERT_TRUE(filled);
    ASSERT_TRUE(empty);
    // The filled star's pixel width is used for both images, which holds because both are 30
    // points at scale 2 (checked above). The centre is 60 / 2 = 30.
    auto centre = filled->pixelWidth() / 2;
    EXPECT_EQ(filled->pixelAt(centre, centre).alpha, 255);
    EXPECT_EQ(empty->pixelAt(centre, centre).alpha, 0);
}

}  // namespace
