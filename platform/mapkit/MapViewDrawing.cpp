/*
 * Draws a placeholder map: a land fill, an optional street grid and a centred caption naming the
 * map type, in colours picked for each type.
 */
#include <cairo.h>

#include "mapkit/MapView.h"
#include "uikit/text/TextLayout.h"

namespace mapkit {

namespace {

struct Look {
    coregraphics::Color land;
    coregraphics::Color street;
    coregraphics::Color ink;
    bool streets;
    const char* name;
};

// Flyover kinds share the look of their plain kinds; satellite turns streets off, so its
// transparent street colour is never drawn.
Look lookFor(MapType type) {
    switch (type) {
        case MapType::satellite:
        case MapType::satelliteFlyover:
            return {{0.24, 0.29, 0.22, 1}, {0, 0, 0, 0}, {1, 1, 1, 0.85}, false, "Satellite"};
        case MapType::hybrid:
        case MapType::hybridFlyover:
            return {
                {0.24, 0.29, 0.22, 1}, {0.95, 0.85, 0.45, 0.45}, {1, 1, 1, 0.85}, true, "Hybrid"};
        case MapType::mutedStandard:
            return {{0.9, 0.9, 0.9, 1}, {1, 1, 1, 1}, {0.35, 0.35, 0.35, 1}, true, "Muted"};
        case MapType::standard:
            break;
    }
    return {{0.95, 0.93, 0.88, 1}, {1, 1, 1, 1}, {0.4, 0.4, 0.4, 1}, true, "Standard"};
}

}  // namespace

void MapView::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    // The base view draws first, so the map fill covers whatever it painted within the bounds.
    uikit::View::drawLayer(layer, context);
    const Rect area = bounds();
    const Look look = lookFor(mapType_);
    context.fillRect(area, look.land);
    if (look.streets) {
        // A street grid on a fixed pitch, with every fourth street wider, so the surface
        // reads as a map without pretending to show a place.
        constexpr CGFloat pitch = 48;
        // Looping while i times the pitch is below the extent plus one pitch also draws a line
        // past the far edge: a width of 100 gives x offsets 0, 48, 96 and 144.
        for (int i = 0; i * pitch < area.width() + pitch; ++i) {
            const CGFloat x = area.minX() + i * pitch;
            context.strokeLine({x, area.minY()}, {x, area.maxY()}, look.street, i % 4 == 0 ? 6 : 2);
        }
        for (int i = 0; i * pitch < area.height() + pitch; ++i) {
            const CGFloat y = area.minY() + i * pitch;
            context.strokeLine({area.minX(), y}, {area.maxX(), y}, look.street, i % 4 == 0 ? 6 : 2);
        }
    }
    uikit::TextLayout::Style style;
    style.font = uikit::Font("System-Semibold", 13);
    style.color = uikit::Color(look.ink);
    style.alignment = uikit::TextAlignment::center;
    style.width = area.width();
    style.maximumLines = 2;
    const std::string caption = std::string(look.name) + " map \u2014 no map data";
    uikit::TextLayout label(foundation::AttributedString(caption), style);
    // Placing the label's top at midY minus half its height centres it vertically; the width set
    // above centres it across.
    label.draw(context, {area.minX(), area.midY() - label.size().height / 2});
}

}  // namespace mapkit
