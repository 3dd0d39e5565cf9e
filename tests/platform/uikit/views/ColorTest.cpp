/*
 * Checks the colour type against exact component values: the named colours, the white and RGBA
 * constructors, reading components back, and conversion to and from hue, saturation and
 * brightness. Comparisons are exact, except that the hue, saturation and brightness values allow
 * 1e-12.
 */
#include <gtest/gtest.h>

#include <string>

#include "uikit/views/Color.h"

namespace {

using uikit::Color;

TEST(ColorTest, NamedColoursHaveTheirExactComponents) {
    struct Case {
        std::string name;
        Color color;
        coregraphics::Color components;
    };
    const Case cases[] = {
        {"black", Color::black(), {0, 0, 0, 1}},
        {"darkGray", Color::darkGray(), {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}},
        {"lightGray", Color::lightGray(), {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}},
        {"white", Color::white(), {1, 1, 1, 1}},
        {"gray", Color::gray(), {0.5, 0.5, 0.5, 1}},
        {"red", Color::red(), {1, 0, 0, 1}},
        {"green", Color::green(), {0, 1, 0, 1}},
        {"blue", Color::blue(), {0, 0, 1, 1}},
        {"cyan", Color::cyan(), {0, 1, 1, 1}},
        {"yellow", Color::yellow(), {1, 1, 0, 1}},
        {"magenta", Color::magenta(), {1, 0, 1, 1}},
        {"orange", Color::orange(), {1, 0.5, 0, 1}},
        {"purple", Color::purple(), {0.5, 0, 0.5, 1}},
        {"brown", Color::brown(), {0.6, 0.4, 0.2, 1}},
        {"clear", Color::clear(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.cgColor(), c.components) << c.name;
        // A colour built from its own layer colour must equal the original, so conversion both
        // ways loses nothing.
        EXPECT_EQ(Color(c.components), c.color) << c.name << " from its layer colour";
    }
}

TEST(ColorTest, ConstructorsAndReadingBack) {
    EXPECT_EQ(Color::withWhite(0, 0.5).cgColor(), (coregraphics::Color{0, 0, 0, 0.5}));
    EXPECT_EQ(Color::withRGBA(0.2, 0.4, 0.6, 0.8).cgColor(),
              (coregraphics::Color{0.2, 0.4, 0.6, 0.8}));
    // withAlphaComponent replaces only alpha and keeps the red, green and blue components.
    EXPECT_EQ(Color::red().withAlphaComponent(0.25), Color::withRGBA(1, 0, 0, 0.25));
    EXPECT_NE(Color::red(), Color::red().withAlphaComponent(0.25));

    // Starting every value at -1 shows that getRed writes each out-parameter.
    double r = -1, g = -1, b = -1, a = -1;
    EXPECT_TRUE(Color::withRGBA(0.1, 0.2, 0.3, 0.4).getRed(r, g, b, a));
    EXPECT_EQ(r, 0.1);
    EXPECT_EQ(g, 0.2);
    EXPECT_EQ(b, 0.3);
    EXPECT_EQ(a, 0.4);
}

TEST(ColorTest, HueSaturationBrightnessOfKnownColours) {
    struct Case {
        Color color;
        double hue, saturation, brightness, alpha;
    };
    // Hue is a fraction of the wheel: orange (1, 0.5, 0) gives (0.5 - 0) / (1 - 0) / 6 = 1/12. For
    // (0.5, 0.25, 0.25), brightness is the largest component, 0.5. Saturation is (0.5 - 0.25) /
    // 0.5 = 0.5, and hue is 0 because green equals blue. Grey and black report hue 0 and
    // saturation 0.
    const Case cases[] = {
        {Color::red(), 0, 1, 1, 1},
        {Color::green(), 1.0 / 3, 1, 1, 1},
        {Color::blue(), 2.0 / 3, 1, 1, 1},
        {Color::orange(), 1.0 / 12, 1, 1, 1},
        {Color::magenta(), 5.0 / 6, 1, 1, 1},
        {Color::gray(), 0, 0, 0.5, 1},
        {Color::black(), 0, 0, 0, 1},
        {Color::withRGBA(0.5, 0.25, 0.25, 0.3), 0, 0.5, 0.5, 0.3},
    };
    for (const Case& c : cases) {
        double h = -1, s = -1, v = -1, a = -1;
        EXPECT_TRUE(c.color.getHue(h, s, v, a));
        EXPECT_NEAR(h, c.hue, 1e-12) << c.color;
        EXPECT_NEAR(s, c.saturation, 1e-12) << c.color;
        EXPECT_NEAR(v, c.brightness, 1e-12) << c.color;
        EXPECT_EQ(a, c.alpha) << c.color;
    }
}

TEST(ColorTest, HueSaturationBrightnessRoundTrips) {
    // Eight hues times two saturations times two brightnesses make 32 colours. Each must come back
    // through getHue within 1e-12, with alpha exact.
    for (double hue : {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
        for (double saturation : {0.3, 1.0}) {
            for (double brightness : {0.2, 1.0}) {
                Color color = Color::withHSBA(hue, saturation, brightness, 0.7);
                double h, s, v, a;
                color.getHue(h, s, v, a);
                EXPECT_NEAR(h, hue, 1e-12);
                EXPECT_NEAR(s, saturation, 1e-12);
                EXPECT_NEAR(v, brightness, 1e-12);
                EXPECT_EQ(a, 0.7);
            }
        }
    }
}

TEST(ColorTest, HueWrapsRoundTheWheel) {
    // Hue 1 is a full turn of the wheel and gives red, the same as hue 0.
    EXPECT_EQ(Color::withHSBA(1, 1, 1, 1), Color::red());
    EXPECT_EQ(Color::withHSBA(0, 1, 1, 1), Color::red());
    EXPECT_EQ(Color::withHSBA(0.5, 1, 1, 1), Color::cyan());
    EXPECT_EQ(Color::withHSBA(0.25, 0, 0.5, 1), Color::gray()) << "no saturation is grey";
}

}  // namespace
