/*
 * Paints a layer tree into Cairo by recursion: paintLayer culls a layer and applies its scale,
 * paintUnscaled chooses between drawing in place and drawing offscreen, and paintContent draws the
 * layer's own parts and calls paintLayer for each sublayer. Each step brackets its Cairo state
 * changes with save and restore, so one layer's translations and clips never reach its siblings.
 */
#include "render/LayerPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "coregraphics/Bitmap.h"
#include "coregraphics/Context.h"
#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"
#include "render/BoxBlur.h"
#include "render/LayerExtent.h"

namespace render {

using coregraphics::Rect;
using coregraphics::Size;

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

Rect offset(const Rect& r, coregraphics::Point by) {
    return Rect(r.x() + by.x, r.y() + by.y, r.width(), r.height());
}

bool isEmpty(const Rect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

// Where a bitmap of `image` points goes in `bounds` for the gravity.
Rect placeContents(quartzcore::ContentsGravity gravity, const Rect& bounds, Size image) {
    using quartzcore::ContentsGravity;
    // Resize ignores the image size and fills the bounds exactly, whatever the aspect ratio.
    if (gravity == ContentsGravity::resize) {
        return bounds;
    }
    Size size = image;
    // Example: bounds 200 by 100 and image 50 by 50 give sx 4 and sy 2. resizeAspect takes 2 and
    // fits 100 by 100 inside; resizeAspectFill takes 4 and overflows with 200 by 200.
    if (gravity == ContentsGravity::resizeAspect || gravity == ContentsGravity::resizeAspectFill) {
        const double sx = bounds.width() / image.width;
        const double sy = bounds.height() / image.height;
        const double s =
            gravity == ContentsGravity::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
        size = {image.width * s, image.height * s};
    }
    // Centred by default; the switches below move only the axis a gravity names, so plain top
    // stays centred horizontally.
    double x = bounds.x() + (bounds.width() - size.width) / 2;
    double y = bounds.y() + (bounds.height() - size.height) / 2;
    switch (gravity) {
        case ContentsGravity::top:
        case ContentsGravity::topLeft:
        case ContentsGravity::topRight:
            y = bounds.y();
            break;
        case ContentsGravity::bottom:
        case ContentsGravity::bottomLeft:
        case ContentsGravity::bottomRight:
            // The image's bottom meets maxY: the 200 by 200 fill above on 100-high bounds starts
            // at y = -100.
            y = bounds.maxY() - size.height;
            break;
        default:
            break;
    }
    switch (gravity) {
        case ContentsGravity::left:
        case ContentsGravity::topLeft:
        case ContentsGravity::bottomLeft:
            x = bounds.x();
            break;
        case ContentsGravity::right:
        case ContentsGravity::topRight:
        case ContentsGravity::bottomRight:
            x = bounds.maxX() - size.width;
            break;
        default:
            break;
    }
    return Rect(x, y, size.width, size.height);
}

}  // namespace

LayerPainter::LayerPainter(CGFloat scale, double mediaTime, const Rect& visibleArea)
    : scale_(scale), mediaTime_(mediaTime), visibleArea_(visibleArea) {}

void LayerPainter::paintRoot(cairo_t* cr, quartzcore::Layer& root) const {
    const Rect frame = root.frame();
    // The root's frame origin is zero in root coordinates, so the superlayer's origin lies at
    // minus the frame origin.
    paintLayer(cr, root, {-frame.x(), -frame.y()});
}

void LayerPainter::paintLayer(cairo_t* cr, quartzcore::Layer& layer, Point spaceOrigin) const {
    const PresentationValues values = presentationValues(layer, mediaTime_);
    if (values.invisible()) {
        return;
    }
    // A layer whose sublayers stay inside it (or that has none) can be skipped when it is
    // out of sight; others are looked into.
    if (values.masksToBounds || layer.sublayers().empty()) {
        // The culling test uses the frame grown by the shadow and scaled, moved into root
        // coordinates by spaceOrigin.
        const Rect area = offset(values.scaled(withShadow(values, values.frame)), spaceOrigin);
        if (!area.intersects(visibleArea_)) {
            return;
        }
    }
    if (values.scale == 1) {
        paintUnscaled(cr, layer, values, spaceOrigin);
        return;
    }
    // Drawn in a user space scaled about the anchor point. Below it the root's coordinates
    // no longer tell what is in sight, so nothing further is skipped.
    cairo_save(cr);
    // Translate, scale, translate back: this scales about position, so the point at position stays
    // put while the rest moves toward or away from it.
    cairo_translate(cr, values.position.x, values.position.y);
    cairo_scale(cr, values.scale, values.scale);
    cairo_translate(cr, -values.position.x, -values.position.y);
    const Rect everywhere(-1e9, -1e9, 2e9, 2e9);
    // The new painter carries the combined scale, so offscreen bitmaps and pixel rounding below
    // follow device pixels; its huge visible area turns culling off.
    LayerPainter(scale_ * values.scale, mediaTime_, everywhere)
        .paintUnscaled(cr, layer, values, spaceOrigin);
    cairo_restore(cr);
}

void LayerPainter::paintUnscaled(cairo_t* cr, quartzcore::Layer& layer,
                                 const PresentationValues& values, Point spaceOrigin) const {
    // Sublayers under partial opacity must fade as one picture; faded one by one, their
    // overlapping parts would show through each other.
    const bool group = values.opacity < 1 && !layer.sublayers().empty();
    if (values.hasShadow() || group) {
        paintOffscreen(cr, layer, values, spaceOrigin);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, values.frame.x(), values.frame.y());
    const coregraphics::Point frameOrigin{spaceOrigin.x + values.frame.x(),
                                          spaceOrigin.y + values.frame.y()};
    if (values.opacity < 1) {
        // A layer without sublayers still fades through a group, so its background, contents and
        // border blend before the opacity is applied once.
        cairo_push_group(cr);
        paintContent(cr, layer, values, frameOrigin);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, values.opacity);
    } else {
        paintContent(cr, layer, values, frameOrigin);
    }
    cairo_restore(cr);
}

void LayerPainter::paintOffscreen(cairo_t* cr, quartzcore::Layer& layer,
                                  const PresentationValues& values, Point spaceOrigin) const {
    const Rect extent = unscaledLayerExtent(layer, values, mediaTime_);
    // Only what can reach the visible part of the context is drawn: the clip, grown by how
    // far the shadow carries content.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const double reach = values.shadowSpread() + std::max(std::abs(values.shadowOffset.width),
                                                          std::abs(values.shadowOffset.height));
    Rect visible = Rect(x1, y1, x2 - x1, y2 - y1).insetBy(-reach, -reach);
    Rect area = intersectionRect(extent.insetBy(-reach, -reach), visible);
    if (isEmpty(area)) {
        return;
    }
    // In the layer's frame space, on whole pixels.
    area = offset(area, {-values.frame.x(), -values.frame.y()});
    // Left and top snap down to the pixel grid and the size rounds up. At scale 2, an x of 1.3
    // gives floor(2.6) / 2 = 1.0.
    const double left = std::floor(area.x() * scale_) / scale_;
    const double top = std::floor(area.y() * scale_) / scale_;
    const int width = static_cast<int>(std::ceil((area.maxX() - left) * scale_));
    const int height = static_cast<int>(std::ceil((area.maxY() - top) * scale_));
    if (width <= 0 || height <= 0) {
        return;
    }
    coregraphics::Bitmap picture(width, height, scale_);
    {
        // The context lives only in this block, so it is destroyed and its drawing finished before
        // the surface is flushed and read.
        ContextPtr pictureContext(cairo_create(picture.surface()));
        cairo_translate(pictureContext.get(), -left, -top);
        paintContent(pictureContext.get(), layer, values,
                     {spaceOrigin.x + values.frame.x(), spaceOrigin.y + values.frame.y()});
    }
    cairo_surface_flush(picture.surface());

    cairo_save(cr);
    cairo_translate(cr, values.frame.x(), values.frame.y());
    if (values.hasShadow()) {
        // The mask matches the picture pixel for pixel; the device scale lets it be placed in
        // points, like the picture.
        SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        cairo_surface_set_device_scale(mask.get(), scale_, scale_);
        const unsigned char* source = cairo_image_surface_get_data(picture.surface());
        const int sourceStride = cairo_image_surface_get_stride(picture.surface());
        unsigned char* alpha = cairo_image_surface_get_data(mask.get());
        const int alphaStride = cairo_image_surface_get_stride(mask.get());
        for (int y = 0; y < height; ++y) {
            // Takes the top byte of each 32-bit pixel, which is alpha in Cairo's ARGB32 layout;
            // rows are stepped by stride, which may exceed width times four.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                source + static_cast<std::ptrdiff_t>(y) * sourceStride);
            unsigned char* out = alpha + static_cast<std::ptrdiff_t>(y) * alphaStride;
            for (int x = 0; x < width; ++x) {
                out[x] = static_cast<unsigned char>(row[x] >> 24);
            }
        }
        // shadowRadius is halved into a deviation in points, then turned into pixels: radius 8 at
        // scale 2 gives 8 pixels, which means boxes of radius 8.
        boxBlurAlpha(alpha, width, height, alphaStride, values.shadowRadius / 2 * scale_);
        // Needed after writing the data directly, so Cairo drops anything it cached from before
        // the blur.
        cairo_surface_mark_dirty(mask.get());
        const coregraphics::Color& c = *values.shadowColor;
        // The shadow's alpha multiplies the colour's alpha, shadowOpacity and the layer's opacity,
        // so a half-opaque layer casts a half-strength shadow.
        cairo_set_source_rgba(cr, c.red, c.green, c.blue,
                              c.alpha * values.shadowOpacity * values.opacity);
        // The mask sits where the picture does, moved by the shadow offset, and is painted before
        // the picture so it lies underneath.
        cairo_mask_surface(cr, mask.get(), left + values.shadowOffset.width,
                           top + values.shadowOffset.height);
    }
    cairo_set_source_surface(cr, picture.surface(), left, top);
    // One paint with the opacity fades the whole picture, sublayers included, at once.
    cairo_paint_with_alpha(cr, values.opacity);
    cairo_restore(cr);
}

void LayerPainter::paintContent(cairo_t* cr, quartzcore::Layer& layer,
                                const PresentationValues& values, Point frameOrigin) const {
    const coregraphics::Context context(cr, scale_);
    const Rect bounds(0, 0, values.frame.width(), values.frame.height());
    if (values.backgroundColor && values.backgroundColor->alpha > 0) {
        context.fillRect(bounds, *values.backgroundColor, values.cornerRadius,
                         values.maskedCorners);
    }
    // The gradient is drawn before the clip and limits itself to the rounded rectangle, so it
    // follows the corners whether or not the layer masks.
    paintGradient(cr, layer, values);
    // Saved so that the mask clip and the bounds translation end before the border, which is drawn
    // unclipped in frame space.
    cairo_save(cr);
    if (values.masksToBounds) {
        context.clipToRect(bounds, values.cornerRadius, values.maskedCorners);
    }
    paintContents(cr, layer, values);
    // From here on, user space is the layer's bounds coordinates, both for its own drawing and for
    // its sublayers.
    cairo_translate(cr, -values.bounds.x(), -values.bounds.y());
    {
        coregraphics::Context own(cr, scale_);
        // Whatever drawInContext leaves in the Cairo state is undone before the sublayers are
        // painted.
        cairo_save(cr);
        layer.drawInContext(own);
        cairo_restore(cr);
    }
    const coregraphics::Point sublayerOrigin{frameOrigin.x - values.bounds.x(),
                                             frameOrigin.y - values.bounds.y()};
    for (const auto& sublayer : layer.sublayers()) {
        paintLayer(cr, *sublayer, sublayerOrigin);
    }
    cairo_restore(cr);
    if (values.borderColor && values.borderWidth > 0) {
        context.strokeRect(bounds, *values.borderColor, values.borderWidth, values.cornerRadius,
                           values.maskedCorners);
    }
}

void LayerPainter::paintGradient(cairo_t* cr, const quartzcore::Layer& layer,
                                 const PresentationValues& values) const {
    const auto* gradient = dynamic_cast<const quartzcore::GradientLayer*>(&layer);
    if (gradient == nullptr || gradient->colors().empty()) {
        return;
    }
    const auto& colors = gradient->colors();
    const double w = values.frame.width();
    const double h = values.frame.height();
    // Start and end points are fractions of the frame: (0.5, 0) to (0.5, 1) on a 40 by 80 frame
    // runs from (20, 0) to (20, 80).
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(gradient->startPoint().x * w, gradient->startPoint().y * h,
                                    gradient->endPoint().x * w, gradient->endPoint().y * h);
    const auto& locations = gradient->locations();
    // Locations are used only when there is one per colour. Otherwise stops spread evenly (0, 0.5
    // and 1 for three colours), and a single colour sits at 0.
    const bool useLocations = locations && locations->size() == colors.size();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        double at = 0;
        if (useLocations) {
            at = (*locations)[i];
        } else if (colors.size() > 1) {
            at = static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        }
        const auto& c = colors[i];
        cairo_pattern_add_color_stop_rgba(pattern, at, c.red, c.green, c.blue, c.alpha);
    }
    const coregraphics::Context context(cr, scale_);
    context.addRoundedRect(Rect(0, 0, w, h), values.cornerRadius, values.maskedCorners);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void LayerPainter::paintContents(cairo_t* cr, const quartzcore::Layer& layer,
                                 const PresentationValues& values) const {
    const auto* source = dynamic_cast<const coregraphics::BitmapSource*>(layer.contents().get());
    if (source == nullptr) {
        return;
    }
    const coregraphics::Bitmap& bitmap = source->bitmap();
    const Size size = bitmap.size();
    const Rect bounds(0, 0, values.frame.width(), values.frame.height());
    const Rect place = placeContents(values.contentsGravity, bounds, size);
    if (isEmpty(place)) {
        return;
    }
    cairo_save(cr);
    // The padded extend set below makes the source reach past the image; clipping to the placed
    // rectangle keeps the paint to the image itself.
    cairo_rectangle(cr, place.x(), place.y(), place.width(), place.height());
    cairo_clip(cr);
    cairo_translate(cr, place.x(), place.y());
    cairo_scale(cr, place.width() / size.width, place.height() / size.height);
    cairo_set_source_surface(cr, bitmap.surface(), 0, 0);
    // Padding keeps the edge pixels solid when scaled up instead of fading them out.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace render
