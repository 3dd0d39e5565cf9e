/*
 * Tests for how labels and text fields lay out and draw their text. Most checks snapshot a single
 * view and find the box of its ink, or read the laid-out text through drawnLayout, so the laid-out
 * text and the drawn pixels are checked separately. The tests cover alignment, truncation,
 * attributed runs, placeholders, secure entry, the editing caret and border styles. The last test
 * renders a whole tree through a layer renderer to check that typing redraws only the field's
 * rect.
 */
#include <gtest/gtest.h>

#include "foundation/text/AttributedString.h"
#include "platform/support/PixelProbes.h"
#include "render/LayerRenderer.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"

namespace {

using coregraphics::Rect;
using foundation::AttributedString;
using testsupport::inkBounds;
using uikit::Color;
using uikit::Font;
using uikit::Label;
using uikit::TextField;

// Inclusive on every side, so ink touching an edge of the bounds still counts as inside.
bool contains(const Rect& outer, const Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() &&
           outer.maxX() >= inner.maxX() && outer.maxY() >= inner.maxY();
}

// A 17-point system font for every label made here, so the sizes checked in these tests share one
// font.
std::shared_ptr<Label> makeLabel(const std::string& text, const Rect& frame) {
    auto label = Label::create(frame);
    label->setFont(Font::systemFont(17));
    label->setText(text);
    return label;
}

TEST(TextDrawingTest, ALabelsInkStaysInItsBoundsAndFollowsItsAlignment) {
    auto label = makeLabel("Sign in to Fenwo", Rect(0, 0, 300, 40));
    const auto left = inkBounds(uikit::snapshotView(*label));
    ASSERT_TRUE(left.has_value()) << "the text shows";
    EXPECT_TRUE(contains(Rect(0, 0, 300, 40), *left)) << *left;
    // With no alignment set, the ink starts within 5 points of the left edge.
    EXPECT_LT(left->minX(), 5);
    // Vertically centred: as much room above as below, within a line's leading.
    EXPECT_NEAR(left->minY(), 40 - left->maxY(), 6);

    label->setTextAlignment(uikit::TextAlignment::center);
    const auto centred = inkBounds(uikit::snapshotView(*label));
    ASSERT_TRUE(centred.has_value());
    // 150 is half the label's 300-point width.
    EXPECT_NEAR(centred->midX(), 150, 2);

    label->setTextAlignment(uikit::TextAlignment::right);
    const auto right = inkBounds(uikit::snapshotView(*label));
    ASSERT_TRUE(right.has_value());
    // Right alignment puts the ink's end within the last 5 points, never past 300.
    EXPECT_GT(right->maxX(), 295);
    EXPECT_LE(right->maxX(), 300);
}

TEST(TextDrawingTest, TooLongTextEndsInAnEllipsisInsideTheBounds) {
    auto label = makeLabel("A sentence far too long for this narrow label", Rect(0, 0, 120, 30));
    EXPECT_TRUE(label->drawnLayout().isTruncated());
    const auto ink = inkBounds(uikit::snapshotView(*label));
    ASSERT_TRUE(ink.has_value());
    EXPECT_TRUE(contains(Rect(0, 0, 120, 30), *ink)) << *ink;
    // More than 90 of the 120 points are inked, so the text is cut at the ellipsis and not short
    // of it.
    EXPECT_GT(ink->width(), 90) << "the line is filled up to the ellipsis";

    // Two lines: the text wraps, and the second line ends in the ellipsis.
    label->setFrame(Rect(0, 0, 120, 60));
    label->setNumberOfLines(2);
    EXPECT_EQ(label->drawnLayout().lineCount(), 2);
    EXPECT_TRUE(label->drawnLayout().isTruncated());
    // As many lines as it needs: nothing is cut.
    label->setFrame(Rect(0, 0, 120, 200));
    // Zero means as many lines as the text needs, so with 200 points of height nothing is
    // truncated.
    label->setNumberOfLines(0);
    EXPECT_FALSE(label->drawnLayout().isTruncated());
    EXPECT_GT(label->drawnLayout().lineCount(), 2);

    auto shortLabel = makeLabel("Fits", Rect(0, 0, 120, 30));
    EXPECT_FALSE(shortLabel->drawnLayout().isTruncated());
}

TEST(TextDrawingTest, RunsDrawInTheirOwnColourAndFont) {
    AttributedString text("RRRRRR BBBBBB");
    // Only the first six characters, the R run, get red; the rest fall back to the label's blue
    // text colour.
    text.addAttribute(AttributedString::foregroundColorAttributeName,
                      coregraphics::Color{1, 0, 0, 1}, {0, 6});
    auto label = Label::create(Rect(0, 0, 300, 40));
    label->setFont(Font::boldSystemFont(20));
    label->setTextColor(Color::blue());
    label->setAttributedText(text);
    const auto picture = uikit::snapshotView(*label);
    const auto ink = inkBounds(picture);
    ASSERT_TRUE(ink.has_value());

    // Sums each channel weighted by alpha at every half point, so faint edge pixels count less
    // than solid strokes.
    auto dominant = [&](const Rect& area) {
        double red = 0, blue = 0;
        for (double y = area.minY(); y < area.maxY(); y += 0.5) {
            for (double x = area.minX(); x < area.maxX(); x += 0.5) {
                const auto c = picture.colorAtPoint({x, y});
                red += c.red * c.alpha;
                blue += c.blue * c.alpha;
            }
        }
        return red > blue ? "red" : "blue";
    };
    // The first and last thirds of the ink fall inside the R run and the B run.
    const Rect firstThird(ink->minX(), ink->minY(), ink->width() / 3, ink->height());
    const Rect lastThird(ink->maxX() - ink->width() / 3, ink->minY(), ink->width() / 3,
                         ink->height());
    EXPECT_STREQ(dominant(firstThird), "red");
    EXPECT_STREQ(dominant(lastThird), "blue");

    // A run's font: a larger font for the first word makes the text wider.
    AttributedString larger = text;
    larger.addAttribute(Font::attributeName, Font::boldSystemFont(30).toValue(), {0, 6});
    // The plain text is set again before measuring, so both widths come from the same label and
    // differ only by the first run's 30-point font.
    label->setAttributedText(text);
    const double plain = label->intrinsicContentSize().width;
    label->setAttributedText(larger);
    EXPECT_GT(label->intrinsicContentSize().width, plain);
}

TEST(TextDrawingTest, TextFieldsShowTextPlaceholderDotsAndACaret) {
    auto field = TextField::create(Rect(0, 0, 200, 40));
    field->setPlaceholder("Email");
    EXPECT_EQ(field->drawnLayout().text().string(), "Email");
    // With no text, the placeholder is what gets laid out, in a 0.45 grey.
    EXPECT_EQ(field->drawnLayout().style().color, Color::withWhite(0.45))
        << "dark text is meant for a light background: a grey that reads on white";
    const auto placeholder = inkBounds(uikit::snapshotView(*field));
    ASSERT_TRUE(placeholder.has_value());

    field->setText("secret");
    field->setSecureTextEntry(true);
    // Secure entry lays out one bullet per character, six for "secret", and turning it off brings
    // back the real text.
    EXPECT_EQ(field->drawnLayout().text().string(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    field->setSecureTextEntry(false);
    EXPECT_EQ(field->drawnLayout().text().string(), "secret");

    // Editing adds a blue caret right after the text.
    const auto before = uikit::snapshotView(*field);
    ASSERT_TRUE(field->becomeFirstResponder());
    const auto editing = uikit::snapshotView(*field);
    // The caret is placed after the sixth character, at the text rect's start plus that
    // character's offset.
    const double caretX = field->textRect().x() + field->drawnLayout().offsetOfIndex(6);
    const auto caret = editing.colorAtPoint({caretX + 1, 20});
    EXPECT_GT(caret.blue, 0.9);
    EXPECT_LT(caret.red, 0.1);
    // The same pixel was clear before editing, so the blue comes from the caret alone.
    EXPECT_EQ(before.colorAtPoint({caretX + 1, 20}).alpha, 0);
    // Ending editing takes the caret away, so it is not in the border snapshot below.
    field->resignFirstResponder();

    // The rounded rect border style fills the field.
    field->setBorderStyle(uikit::TextBorderStyle::roundedRect);
    // Three points down the middle is inside the rounded border, where the field is filled white.
    EXPECT_EQ(uikit::snapshotView(*field).colorAtPoint({100, 3}),
              (coregraphics::Color{1, 1, 1, 1}));
}

TEST(TextDrawingTest, EachBorderStyleDrawsItsOwnEdge) {
    struct Case {
        uikit::TextBorderStyle style;
        double edgeAlpha;       // at the middle of the left edge
        double edgeGreyAtMost;  // how dark that edge is
        double cornerAlpha;     // at the very corner
    };
    const Case cases[] = {
        {uikit::TextBorderStyle::none, 0, 1, 0},
        {uikit::TextBorderStyle::line, 1, 0.4, 1},         // a dark square outline
        {uikit::TextBorderStyle::bezel, 1, 0.6, 1},        // a grey square outline
        {uikit::TextBorderStyle::roundedRect, 1, 0.9, 0},  // a light grey edge, rounded
    };
    for (const Case& c : cases) {
        auto field = TextField::create(Rect(0, 0, 200, 40));
        field->setBorderStyle(c.style);
        const auto picture = uikit::snapshotView(*field);
        // A quarter point in from the left edge, at half the 40-point height.
        const auto edge = picture.colorAtPoint({0.25, 20});
        EXPECT_NEAR(edge.alpha, c.edgeAlpha, 0.01) << static_cast<int>(c.style);
        if (c.edgeAlpha > 0) {
            // Red over alpha gives how dark the edge's grey is, whatever its coverage; it is
            // checked only where an edge is drawn at all.
            EXPECT_LE(edge.red / edge.alpha, c.edgeGreyAtMost) << static_cast<int>(c.style);
        }
        // The wide 0.3 tolerance at the corner allows for antialiasing; only the rounded style
        // leaves the corner nearly clear.
        EXPECT_NEAR(picture.colorAtPoint({0.25, 0.25}).alpha, c.cornerAlpha, 0.3)
            << static_cast<int>(c.style);
    }

    // A field of light text is dark, so its placeholder and text read on it.
    auto dark = TextField::create(Rect(0, 0, 200, 40));
    dark->setBorderStyle(uikit::TextBorderStyle::roundedRect);
    dark->setTextColor(Color::white());
    dark->setPlaceholder("Email");
    const auto picture = uikit::snapshotView(*dark);
    // With white text the rounded field fills itself dark, below 0.2 red.
    EXPECT_LT(picture.colorAtPoint({100, 4}).red, 0.2);
    // The placeholder is looked for against that dark fill, so a light placeholder counts as ink.
    const auto ink = inkBounds(picture, Rect(4, 4, 192, 32), picture.colorAtPoint({100, 4}), 0.3);
    ASSERT_TRUE(ink.has_value()) << "the light placeholder shows";
}

TEST(TextDrawingTest, TypingRedrawsOnlyTheField) {
    auto root = uikit::View::create(Rect(0, 0, 390, 844));
    root->setBackgroundColor(Color::white());
    auto title = makeLabel("Create event", Rect(20, 60, 200, 30));
    auto field = TextField::create(Rect(20, 200, 300, 40));
    root->addSubview(title);
    root->addSubview(field);
    // A 390 by 844 frame at scale 2; the first frame draws everything, so the next returns only
    // what changed.
    render::LayerRenderer renderer({390, 844}, 2);
    renderer.renderFrame(*root->layer(), 0);

    field->typeText("a");
    const auto redrawn = renderer.renderFrame(*root->layer(), 0);
    // Typing one character must yield exactly one redrawn rect, the field's frame, leaving the
    // title untouched.
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0], Rect(20, 200, 300, 40));
    const auto ink =
        inkBounds(renderer.bitmap(), Rect(20, 200, 300, 40), coregraphics::Color{1, 1, 1, 1});
    ASSERT_TRUE(ink.has_value()) << "the typed character shows";
}

}  // namespace
