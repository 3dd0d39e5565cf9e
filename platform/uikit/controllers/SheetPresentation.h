#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "coregraphics/Geometry.h"
#include "coregraphics/RectCorners.h"
#include "uikit/views/Responder.h"

namespace uikit {

class View;
class ViewController;
class Window;

// A page sheet: the controller's view as a card over the presenting screen, inset from the
// top with rounded top corners, over a backdrop that darkens the screen behind (and takes its
// touches); the presenting screen's view steps back, drawn a little smaller with rounded
// corners. Dragging the card down moves it with the finger; let go past a third of its height,
// or flicked down, it dismisses the controller, else it goes back up. Drags reach it through the
// responder chain, so controls inside the sheet keep their own.
class SheetPresentation {
  public:
    using CGFloat = coregraphics::CGFloat;
    using Rect = coregraphics::Rect;

    // The gap between the status bar's 47 points and the card's top.
    static constexpr CGFloat topGap = 10;
    static constexpr CGFloat cornerRadius = 10;
    // How dark the backdrop makes the screen behind.
    static constexpr CGFloat backdropAlpha = 0.4;
    // A release at least this fast downwards (points a second) dismisses.
    static constexpr CGFloat flickSpeed = 800;
    // How small the presenting screen is drawn behind the card.
    static constexpr CGFloat presenterScale = 0.92;

    // Whether a controller presented in this style shows as a sheet.
    static bool presentsAsSheet(const ViewController& controller);
    // Where the card lies in a window of these bounds.
    static Rect cardFrame(const Rect& windowBounds);

    explicit SheetPresentation(const std::shared_ptr<ViewController>& sheet);

    // Puts the backdrop and the sheet's view (as a card) in the window, on top, and sets the
    // presenting screen back.
    void show(Window& window, bool animated);
    // Takes the backdrop out and brings the presenting screen forward again; the caller takes
    // the sheet's view out, and runs what this returns (the view's own corners back) once the
    // view is no longer drawn.
    std::function<void()> hide(bool animated);

    // The touch sequences that reach the sheet's controller. False when the controller should
    // pass them on.
    bool touchesBegan(const Responder::Touches& touches, const Event* event);
    bool touchesMoved(const Responder::Touches& touches, const Event* event);
    bool touchesEnded(const Responder::Touches& touches, const Event* event);
    bool touchesCancelled(const Responder::Touches& touches, const Event* event);

  private:
    struct Drag {
        CGFloat startY = 0;
        CGFloat lastY = 0;
        double lastTime = 0;
        CGFloat speed = 0;  // points a second, down positive
    };

    // Moves the card `distance` below its place and lightens the backdrop to match.
    void follow(CGFloat distance);
    void settleBack();

    std::weak_ptr<ViewController> sheet_;
    // A view's corners as they were before the sheet rounded them.
    struct Corners {
        CGFloat radius = 0;
        bool masks = false;
    };
    static Corners round(View& view, coregraphics::RectCorners which);
    static void restore(View& view, const Corners& corners);

    std::shared_ptr<View> backdrop_;
    std::weak_ptr<View> presenter_;
    Rect card_;
    Corners sheetCorners_;
    Corners presenterCorners_;
    std::optional<Drag> drag_;
};

}  // namespace uikit
