/*
 * Lays out and draws an alert or action-sheet card and maps touches to its actions. Each query
 * recomputes the card from the controller. describe() measures the text and sets a sheet's first
 * cancel action apart. cardFrame() sizes the card from that and from the subviews. actionRows()
 * places every row, and both drawing and hit testing use it, so what is drawn is what gets hit.
 * The controller is held weakly: once it is gone, nothing is drawn and no row is hit.
 */
#include "uikit/controllers/AlertView.h"

#include <algorithm>
#include <utility>

#include "coregraphics/Context.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/text/TextLayout.h"
#include "uikit/views/Screen.h"
#include "uikit/views/Touch.h"

namespace uikit {

namespace {

constexpr View::CGFloat alertWidth = 270;
constexpr View::CGFloat sheetMargin = 8;
constexpr View::CGFloat padding = 16;
constexpr View::CGFloat rowHeight = 44;
constexpr View::CGFloat cornerRadius = 14;
const coregraphics::Color cardColor{0.97, 0.97, 0.97, 1};
const coregraphics::Color separatorColor{0.8, 0.8, 0.82, 1};
const coregraphics::Color tint{0, 0.478, 1, 1};
const coregraphics::Color pressedColor{0.85, 0.85, 0.87, 1};

TextLayout makeText(const std::string& text, const Font& font, View::CGFloat width) {
    TextLayout::Style style;
    style.font = font;
    style.alignment = TextAlignment::center;
    style.width = width;
    return TextLayout(foundation::AttributedString(text), style);
}

struct Card {
    std::optional<TextLayout> title;
    std::optional<TextLayout> message;
    View::CGFloat textHeight = 0;
    std::vector<std::shared_ptr<AlertAction>> rows;  // cancel kept apart in a sheet
    std::shared_ptr<AlertAction> cancel;
    bool sideBySide = false;
};

// Empty strings count as absent. The text block gets padding above and below only when it holds
// some text. For example, a 20-high title and a 30-high message give 20 + 30 + 4 + 2×16 = 86.
Card describe(const AlertController& alert, View::CGFloat width) {
    Card card;
    const bool sheet = alert.preferredStyle() == AlertController::Style::actionSheet;
    const View::CGFloat textWidth = width - 2 * padding;
    if (alert.alertTitle() && !alert.alertTitle()->empty()) {
        card.title =
            makeText(*alert.alertTitle(), Font("System-Semibold", sheet ? 13 : 17), textWidth);
        card.textHeight += card.title->size().height;
    }
    if (alert.message() && !alert.message()->empty()) {
        card.message = makeText(*alert.message(), Font::systemFont(13), textWidth);
        card.textHeight += card.message->size().height + (card.title ? 4 : 0);
    }
    if (card.textHeight > 0) {
        card.textHeight += 2 * padding;
    }
    for (const auto& action : alert.actions()) {
        // Only the first cancel action of a sheet is set apart. Any later cancel, and every cancel
        // in an alert, stays among the rows.
        if (sheet && action->style() == AlertAction::Style::cancel && !card.cancel) {
            card.cancel = action;
        } else {
            card.rows.push_back(action);
        }
    }
    // Exactly two actions in an alert share one row split in half. Any other count, and every
    // sheet, stacks one row per action.
    card.sideBySide = !sheet && card.rows.size() == 2;
    return card;
}

View::CGFloat rowsHeight(const Card& card) {
    // Side by side, two actions take one row height. Stacked, three actions take 3 × 44 = 132.
    return card.sideBySide ? rowHeight : rowHeight * static_cast<View::CGFloat>(card.rows.size());
}

// A cancel title is drawn in semibold. A destructive one is red even when disabled, other enabled
// ones take the tint, and disabled ones are gray. Every title is cut to one line inside the row's
// padding.
void drawAction(const coregraphics::Context& context, const AlertAction& action,
                const View::Rect& row) {
    TextLayout::Style style;
    style.font = action.style() == AlertAction::Style::cancel ? Font("System-Semibold", 17)
                                                              : Font::systemFont(17);
    style.color = action.style() == AlertAction::Style::destructive ? Color::red()
                  : action.isEnabled()                              ? Color(tint)
                                                                    : Color::gray();
    style.alignment = TextAlignment::center;
    style.width = row.width() - 2 * padding;
    style.maximumLines = 1;
    TextLayout title(foundation::AttributedString(action.title()), style);
    title.draw(context, {row.x() + padding, row.midY() - title.size().height / 2});
}

}  // namespace

std::shared_ptr<AlertView> AlertView::create(const std::shared_ptr<AlertController>& alert) {
    auto view = View::make<AlertView>(Screen::main().bounds());
    view->alert_ = alert;
    return view;
}

View::CGFloat AlertView::contentHeight() const {
    CGFloat bottom = 0;
    for (const auto& subview : subviews()) {
        if (!subview->isHidden()) {
            bottom = std::max(bottom, subview->frame().maxY());
        }
    }
    // This is the bottom of the lowest visible subview in this view's bounds space, plus a margin.
    // With no visible subview, or none reaching below y 0, it is zero.
    return bottom > 0 ? bottom + sheetMargin : 0;
}

View::Rect AlertView::cardFrame() const {
    auto alert = alert_.lock();
    const Rect area(Point{0, 0}, bounds().size);
    if (!alert) {
        return {};
    }
    const bool sheet = alert->preferredStyle() == AlertController::Style::actionSheet;
    // A sheet spans the view less a margin on each side. An alert has a fixed width.
    const CGFloat width = sheet ? area.width() - 2 * sheetMargin : alertWidth;
    const Card card = describe(*alert, width);
    const CGFloat height = contentHeight() + card.textHeight + rowsHeight(card);
    if (sheet) {
        const CGFloat cancelSpace = card.cancel ? rowHeight + sheetMargin : 0;
        // A sheet's card ends 34 above the bottom, plus room for the cancel row and its gap. On a
        // view 800 high, with a cancel row and a height of 200, y = 800 − 34 − (44 + 8) − 200 =
        // 514.
        return Rect(area.x() + sheetMargin, area.maxY() - 34 - cancelSpace - height, width, height);
    }
    return Rect(area.midX() - width / 2, area.midY() - height / 2, width, height);
}

View::Rect AlertView::cardRect() const {
    const Rect card = cardFrame();
    const Rect area = bounds();
    // Adding the bounds origin moves the card from frame space into bounds space. With the origin
    // shifted to (0, −514), the card's top lands at y 0.
    return Rect(card.x() + area.x(), card.y() + area.y(), card.width(), card.height());
}

void AlertView::layoutSubviews() {
    View::layoutSubviews();
    // With subviews, the bounds start at the card's top; without, at the screen's. Across,
    // the view stays the screen's width, so pinning to its sides spans the card.
    const Rect card = cardFrame();
    const bool carries = contentHeight() > 0;
    const Rect area = bounds();
    const Point origin = carries ? Point{0, -card.y()} : Point{0, 0};
    // The bounds are set only when they differ, so a pass that finds them already right leaves
    // them alone.
    if (area.x() != origin.x || area.y() != origin.y) {
        setBounds(Rect(origin, area.size));
    }
}

void AlertView::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    auto alert = alert_.lock();
    if (!alert) {
        return;
    }
    context.fillRect(bounds(), {0, 0, 0, 0.4});
    const Rect card = cardRect();
    const Card content = describe(*alert, card.width());
    context.fillRect(card, cardColor, cornerRadius);

    // Text starts below the subviews and the top padding, and the message follows the title with
    // the same 4 gap that describe() counts.
    CGFloat y = card.minY() + contentHeight() + padding;
    if (content.title) {
        content.title->draw(context, {card.x() + padding, y});
        y += content.title->size().height + 4;
    }
    if (content.message) {
        content.message->draw(context, {card.x() + padding, y});
    }
    const auto rows = actionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [action, row] = rows[i];
        // A sheet's cancel row gets its own rounded white card. The second of two side-by-side
        // actions gets a vertical divider at its left edge. Every other row gets a line across the
        // card along its top.
        const bool apart = action == content.cancel;
        if (apart) {
            context.fillRect(row, {1, 1, 1, 1}, cornerRadius);
        } else if (content.sideBySide && i == 1) {
            context.strokeLine({row.x(), row.minY()}, {row.x(), row.maxY()}, separatorColor, 0.5);
        } else {
            context.strokeLine({card.minX(), row.minY()}, {card.maxX(), row.minY()}, separatorColor,
                               0.5);
        }
        // The pressed highlight is inset half a unit at the top and bottom, and only the cancel
        // row's highlight is rounded.
        if (action == pressed_) {
            context.fillRect(row.insetBy(0, 0.5), pressedColor, apart ? cornerRadius : 0);
        }
        drawAction(context, *action, row);
    }
}

std::vector<AlertView::ActionRow> AlertView::actionRows() const {
    std::vector<ActionRow> rows;
    auto alert = alert_.lock();
    if (!alert) {
        return rows;
    }
    const Rect card = cardRect();
    const Card content = describe(*alert, card.width());
    // Rows stack down from below the subviews and the text. A sheet's cancel row sits a margin
    // below the card, outside cardRect().
    const CGFloat top = card.minY() + contentHeight() + content.textHeight;
    for (std::size_t i = 0; i < content.rows.size(); ++i) {
        const auto n = static_cast<CGFloat>(i);
        rows.push_back({content.rows[i], content.sideBySide ? Rect(card.x() + n * card.width() / 2,
                                                                   top, card.width() / 2, rowHeight)
                                                            : Rect(card.x(), top + n * rowHeight,
                                                                   card.width(), rowHeight)});
    }
    if (content.cancel) {
        rows.push_back(
            {content.cancel, Rect(card.x(), card.maxY() + sheetMargin, card.width(), rowHeight)});
    }
    return rows;
}

std::shared_ptr<AlertAction> AlertView::actionAt(Point point) const {
    for (const auto& [action, row] : actionRows()) {
        if (row.contains(point)) {
            return action;
        }
    }
    return nullptr;
}

void AlertView::touchesBegan(const Touches& touches, const Event* /*event*/) {
    if (touches.empty()) {
        return;
    }
    // Only the first touch counts. A disabled action is never pressed, so it neither highlights
    // nor runs when the finger lifts.
    pressed_ = actionAt(touches.front()->locationInView(this));
    if (pressed_ && !pressed_->isEnabled()) {
        pressed_ = nullptr;
    }
    setNeedsDisplay();
}

// Sliding off the row keeps the highlight. Whether the action runs is decided only where the
// finger lifts.
void AlertView::touchesMoved(const Touches& /*touches*/, const Event* /*event*/) {}

void AlertView::touchesEnded(const Touches& touches, const Event* /*event*/) {
    // The press is cleared and redrawn whether or not the action runs.
    auto pressed = std::exchange(pressed_, nullptr);
    setNeedsDisplay();
    auto alert = alert_.lock();
    // The action runs only when the finger lifts on the row it went down on.
    if (pressed && alert && !touches.empty() &&
        actionAt(touches.front()->locationInView(this)) == pressed) {
        alert->chooseAction(pressed);
    }
}

void AlertView::touchesCancelled(const Touches& /*touches*/, const Event* /*event*/) {
    pressed_ = nullptr;
    setNeedsDisplay();
}

}  // namespace uikit
