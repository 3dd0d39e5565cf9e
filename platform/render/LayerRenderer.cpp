#include "render/LayerRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "quartzcore/Layer.h"
#include "render/LayerExtent.h"
#include "render/LayerPainter.h"

namespace render {

using coregraphics::Point;
using coregraphics::Rect;

namespace {

bool holds(const Rect& outer, const Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() &&
           outer.maxX() >= inner.maxX() && outer.maxY() >= inner.maxY();
}

void addArea(std::vector<Rect>& areas, const std::optional<Rect>& area) {
    if (!area || area->width() <= 0 || area->height() <= 0) {
        return;
    }
    if (std::none_of(areas.begin(), areas.end(),
                     [&](const Rect& known) { return holds(known, *area); })) {
        areas.push_back(*area);
    }
}

Rect shifted(const Rect& r, Point by) {
    return Rect(r.x() + by.x, r.y() + by.y, r.width(), r.height());
}

// Walks the whole tree once: works out where each layer shows now (in the root's
// coordinates), adds the old and new areas of the layers that changed to `damage`, and
// records the new areas for the next frame; subtrees where nothing changed are not entered.
// `spaceOrigin` is where the superlayer's bounds coordinates start in the root's coordinates;
// below a changed layer (`ancestorChanged`) the ancestor's areas already cover everything.
// A layer with an animation under way stays marked, so each frame redraws where it was and
// where it is; once its animations are over and drawn at their end, they are removed.
// Returns the layer's area in its superlayer's coordinates.
std::optional<Rect> updateDamage(quartzcore::Layer& layer, double mediaTime, Point spaceOrigin,
                                 bool ancestorChanged, std::vector<Rect>& damage,
                                 std::vector<std::function<void()>>& finished) {
    quartzcore::LayerDamage& record = layer.damage();
    if (!ancestorChanged && !record.changed && !record.descendantChanged && !record.lostArea) {
        // Nothing here moved since the last frame: it covers what it covered then.
        if (!record.drawnArea) {
            return std::nullopt;
        }
        return shifted(*record.drawnArea, {-spaceOrigin.x, -spaceOrigin.y});
    }
    const PresentationValues values = presentationValues(layer, mediaTime);
    // Below a scaled layer the areas of the sublayers' own records are not where they show:
    // any change in its subtree redraws all of it.
    const bool wholeChanged = record.changed || (values.scale != 1 && record.descendantChanged);
    const bool changed = wholeChanged && !ancestorChanged;
    if (changed) {
        addArea(damage, record.drawnArea);
    }
    if (record.lostArea && !ancestorChanged) {
        addArea(damage, record.lostArea);
    }
    record.lostArea.reset();

    std::optional<Rect> area;
    if (!values.invisible()) {
        Rect content = values.frame;
        const Point sublayerOrigin{spaceOrigin.x + values.frame.x() - values.bounds.x(),
                                   spaceOrigin.y + values.frame.y() - values.bounds.y()};
        for (const auto& sublayer : layer.sublayers()) {
            auto sub = updateDamage(*sublayer, mediaTime, sublayerOrigin,
                                    ancestorChanged || wholeChanged, damage, finished);
            if (sub) {
                if (auto shown = sublayerAreaInSuperlayer(values, *sub)) {
                    content = unionRect(content, *shown);
                }
            }
        }
        area = values.scaled(withShadow(values, content));
    } else {
        // Nothing below shows; their records still start afresh.
        for (const auto& sublayer : layer.sublayers()) {
            updateDamage(*sublayer, mediaTime, spaceOrigin, true, damage, finished);
            sublayer->damage().drawnArea.reset();
        }
    }
    record.drawnArea = area ? std::optional(shifted(*area, spaceOrigin)) : std::nullopt;
    if (changed) {
        addArea(damage, record.drawnArea);
    }
    for (auto& handler : layer.removeFinishedAnimations(mediaTime)) {
        finished.push_back(std::move(handler));
    }
    record.changed = std::any_of(
        layer.animations().begin(), layer.animations().end(),
        [mediaTime](const quartzcore::LayerAnimation& a) { return a.isRunning(mediaTime); });
    record.descendantChanged = std::any_of(
        layer.sublayers().begin(), layer.sublayers().end(), [](const quartzcore::LayerRef& l) {
            return l->damage().changed || l->damage().descendantChanged;
        });
    return area;
}

// Grows the area to whole pixels, so that clipping never leaves half-drawn edges.
Rect toPixels(const Rect& r, double scale) {
    const double left = std::floor(r.minX() * scale) / scale;
    const double top = std::floor(r.minY() * scale) / scale;
    const double right = std::ceil(r.maxX() * scale) / scale;
    const double bottom = std::ceil(r.maxY() * scale) / scale;
    return Rect(left, top, right - left, bottom - top);
}

}  // namespace

LayerRenderer::LayerRenderer(coregraphics::Size size, CGFloat scale)
    : bitmap_(static_cast<int>(std::ceil(size.width * scale)),
              static_cast<int>(std::ceil(size.height * scale)), scale) {}

std::vector<Rect> LayerRenderer::renderFrame(quartzcore::Layer& root, double mediaTime) {
    const Rect frame = root.frame();
    std::vector<Rect> damage;
    // Handlers of animations drawn at their end run after the frame, as they may change the
    // tree (take a layer that was leaving out of it).
    std::vector<std::function<void()>> finished;
    // The first frame draws everything, so every record is made afresh.
    updateDamage(root, mediaTime, {-frame.x(), -frame.y()}, !drawnOnce_, damage, finished);
    const Rect picture(Point{}, bitmap_.size());
    if (!drawnOnce_) {
        damage = {picture};
        drawnOnce_ = true;
    }
    std::vector<Rect> redrawn;
    for (const Rect& area : damage) {
        Rect cut = intersectionRect(toPixels(area, bitmap_.scale()), picture);
        if (cut.width() > 0 && cut.height() > 0) {
            redrawn.push_back(cut);
        }
    }
    if (!redrawn.empty()) {
        draw(root, mediaTime, redrawn);
    }
    for (const auto& handler : finished) {
        handler();
    }
    return redrawn;
}

void LayerRenderer::draw(quartzcore::Layer& root, double mediaTime,
                         const std::vector<Rect>& redrawn) {
    Rect bounding = redrawn.front();
    cairo_t* cr = cairo_create(bitmap_.surface());
    for (const Rect& area : redrawn) {
        cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
        bounding = unionRect(bounding, area);
    }
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    LayerPainter(bitmap_.scale(), mediaTime, bounding).paintRoot(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(bitmap_.surface());
}

coregraphics::Bitmap LayerRenderer::snapshot(quartzcore::Layer& root, CGFloat scale,
                                             double mediaTime) {
    const Rect bounds = root.bounds();
    coregraphics::Bitmap bitmap(static_cast<int>(std::ceil(bounds.width() * scale)),
                                static_cast<int>(std::ceil(bounds.height() * scale)), scale);
    drawOver(bitmap, root, mediaTime);
    return bitmap;
}

void LayerRenderer::drawOver(coregraphics::Bitmap& bitmap, quartzcore::Layer& root,
                             double mediaTime) {
    cairo_t* cr = cairo_create(bitmap.surface());
    LayerPainter(bitmap.scale(), mediaTime, Rect(Point{}, bitmap.size())).paintRoot(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(bitmap.surface());
}

}  // namespace render
