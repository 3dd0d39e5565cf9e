/*
 * Draws a single 300 by 300 map view once per map type and compares the snapshots. Land pixels
 * must be opaque and differ between the types. Each snapshot must also show a caption band in the
 * middle.
 */
#include <gtest/gtest.h>

#include "mapkit/MapView.h"
#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"

namespace {

TEST(MapDrawingTest, EachMapTypeHasItsOwnLabelledSurface) {
    auto map = mapkit::MapView::create(coregraphics::Rect(0, 0, 300, 300));
    // A spot between streets shows the land colour.
    const coregraphics::Point land{20, 20};
    // The same view is reused, so each snapshot shows only the effect of the map type set just
    // before it.
    map->setMapType(mapkit::MapType::standard);
    const auto standard = uikit::snapshotView(*map);
    map->setMapType(mapkit::MapType::satellite);
    const auto satellite = uikit::snapshotView(*map);
    map->setMapType(mapkit::MapType::mutedStandard);
    const auto muted = uikit::snapshotView(*map);

    EXPECT_EQ(standard.colorAtPoint(land).alpha, 1) << "the surface is opaque";
    EXPECT_NE(standard.colorAtPoint(land), satellite.colorAtPoint(land));
    EXPECT_NE(standard.colorAtPoint(land), muted.colorAtPoint(land));
    // The caption sits in the middle: ink there that differs from the land.
    for (const auto* picture : {&standard, &satellite, &muted}) {
        // Looks for ink inside the band from (60, 140) to (240, 160). The ink is judged against
        // the colour sampled at (62, 130), just above the band, with 0.2 passed as the threshold.
        const auto caption = testsupport::inkBounds(*picture, coregraphics::Rect(60, 140, 180, 20),
                                                    picture->colorAtPoint({62, 130}), 0.2);
        EXPECT_TRUE(caption.has_value());
    }
}

}  // namespace
