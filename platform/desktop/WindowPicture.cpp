/*
 * Keeps one bitmap of the window with its status bar composed on top. Two LayerRenderers draw the
 * window's layer tree and the bar's into bitmaps of their own. update() gathers the areas either
 * one redrew, copies the window's pixels into just those areas and blends the bar's pixels over
 * them. refreshClock() only sets the bar's time.
 */
#include "desktop/WindowPicture.h"

#include <cairo.h>

#include <cmath>

#include "uikit/application/StatusBar.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Screen.h"

namespace desktop {

using coregraphics::Size;

namespace {

coregraphics::Bitmap blankPicture(Size size, coregraphics::CGFloat scale) {
    // Pixel sizes round up, so a width of 100.3 points at scale 2 gives 201 pixels rather than
    // cutting off the partial pixel.
    return coregraphics::Bitmap(static_cast<int>(std::ceil(size.width * scale)),
                                static_cast<int>(std::ceil(size.height * scale)), scale);
}

}  // namespace

WindowPicture::WindowPicture(const uikit::Window& window)
    : bar_(uikit::StatusBar::create(window)),
      windowRenderer_(window.bounds().size, uikit::Screen::main().scale()),
      barRenderer_(bar_->bounds().size, uikit::Screen::main().scale()),
      picture_(blankPicture(window.bounds().size, uikit::Screen::main().scale())) {}

WindowPicture::~WindowPicture() = default;

std::vector<WindowPicture::Rect> WindowPicture::update(uikit::Window& window, double mediaTime) {
    // The style changes only when a controller answers for the bar and asks for a different style.
    if (auto controller = uikit::StatusBar::controllerForStyle(window)) {
        const uikit::StatusBarStyle style = controller->preferredStatusBarStyle();
        if (style != bar_->style()) {
            bar_->setStyle(style);
        }
    }
    std::vector<Rect> areas = windowRenderer_.renderFrame(*window.layer(), mediaTime);
    for (const Rect& area : barRenderer_.renderFrame(*bar_->layer(), mediaTime)) {
        areas.push_back(area);
    }
    if (areas.empty()) {
        // Nothing redrew, so the composed picture stays as it was.
        return areas;
    }
    // Both renderers cut their areas to whole pixels of the same scale, so the composed
    // areas are whole pixels too.
    cairo_t* cr = cairo_create(picture_.surface());
    for (const Rect& area : areas) {
        cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    }
    // The clip is the union of all the redrawn areas; the paints below touch nothing outside it.
    cairo_clip(cr);
    // SOURCE replaces the old pixels outright, alpha included, with the window's; OVER then blends
    // the bar on top of them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, windowRenderer_.bitmap().surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, barRenderer_.bitmap().surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushed so that code reading the surface's pixels sees the drawing.
    cairo_surface_flush(picture_.surface());
    return areas;
}

bool WindowPicture::refreshClock() {
    std::string now = uikit::StatusBar::currentTime();
    // An unchanged time is left alone and reported as false.
    if (now == bar_->time()) {
        return false;
    }
    bar_->setTime(std::move(now));
    return true;
}

}  // namespace desktop
