#include "shared_ui/ViewStyling.h"

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"

using coregraphics::CGFloat;
using foundation::Value;
using uikit::Color;
using uikit::View;

namespace {

std::optional<Color> toColor(const std::optional<coregraphics::Color>& color) {
    return color ? std::optional(Color(*color)) : std::nullopt;
}

std::optional<coregraphics::Color> toLayerColor(const std::optional<Color>& color) {
    return color ? std::optional(color->cgColor()) : std::nullopt;
}

using Builder = foundation::ClassBuilder<View>;

Builder& numberProperty(Builder& builder, const std::string& key, void (*set)(View&, CGFloat),
                        CGFloat (*get)(const View&)) {
    return builder.property(
        key,
        [set](View& view, const Value& v) {
            if (auto n = foundation::numberValue(v)) {
                set(view, *n);
            }
        },
        [get](const View& view) { return Value(get(view)); });
}

Builder& colorProperty(Builder& builder, const std::string& key,
                       void (*set)(View&, const std::optional<Color>&),
                       std::optional<Color> (*get)(const View&)) {
    return builder.property(
        key,
        [set](View& view, const Value& v) {
            if (auto color = std::get_if<coregraphics::Color>(&v)) {
                set(view, Color(*color));
            } else if (foundation::isNone(v)) {
                set(view, std::nullopt);
            }
        },
        [get](const View& view) {
            auto color = get(view);
            return color ? Value(color->cgColor()) : Value();
        });
}

}  // namespace

CGFloat cornerRadius(const View& view) {
    return view.layer()->cornerRadius();
}

void setCornerRadius(View& view, CGFloat radius) {
    view.layer()->setCornerRadius(radius);
    view.layer()->setMasksToBounds(true);
}

bool shadow(const View& view) {
    return view.layer()->shadowOpacity() > 0;
}

void setShadow(View& view, bool on) {
    const auto& layer = view.layer();
    if (on) {
        layer->setShadowColor(Color::black().cgColor());
        layer->setShadowOffset({0, 1});
        layer->setShadowOpacity(0.2f);
        layer->setShadowRadius(1);
    } else {
        layer->setShadowColor(std::nullopt);
        layer->setShadowOffset({0, 0});
        layer->setShadowOpacity(0);
        layer->setShadowRadius(0);
    }
}

std::optional<Color> shadowColor(const View& view) {
    return toColor(view.layer()->shadowColor());
}

void setShadowColor(View& view, const std::optional<Color>& color) {
    view.layer()->setShadowColor(toLayerColor(color));
}

std::optional<Color> borderColor(const View& view) {
    return toColor(view.layer()->borderColor());
}

void setBorderColor(View& view, const std::optional<Color>& color) {
    view.layer()->setBorderColor(toLayerColor(color));
}

float shadowOpacity(const View& view) {
    return view.layer()->shadowOpacity();
}

void setShadowOpacity(View& view, float opacity) {
    view.layer()->setShadowOpacity(opacity);
}

coregraphics::Size shadowOffset(const View& view) {
    return view.layer()->shadowOffset();
}

void setShadowOffset(View& view, const coregraphics::Size& offset) {
    view.layer()->setShadowOffset(offset);
}

CGFloat shadowRadius(const View& view) {
    return view.layer()->shadowRadius();
}

void setShadowRadius(View& view, CGFloat radius) {
    view.layer()->setShadowRadius(radius);
}

CGFloat borderWidth(const View& view) {
    return view.layer()->borderWidth();
}

void setBorderWidth(View& view, CGFloat width) {
    view.layer()->setBorderWidth(width);
}

void registerViewStyling() {
    Builder builder("UIView", "UIResponder");
    numberProperty(builder, "cornerRadius", setCornerRadius, cornerRadius);
    builder.property(
        "shadow",
        [](View& view, const Value& v) {
            if (auto on = foundation::flagValue(v)) {
                setShadow(view, *on);
            }
        },
        [](const View& view) { return Value(shadow(view)); });
    colorProperty(builder, "shadowColor", setShadowColor, shadowColor);
    builder.property(
        "shadowOpacity",
        [](View& view, const Value& v) {
            if (auto n = foundation::numberValue(v)) {
                setShadowOpacity(view, static_cast<float>(*n));
            }
        },
        [](const View& view) { return Value(static_cast<double>(shadowOpacity(view))); });
    builder.property(
        "shadowOffset",
        [](View& view, const Value& v) {
            if (auto offset = std::get_if<coregraphics::Size>(&v)) {
                setShadowOffset(view, *offset);
            }
        },
        [](const View& view) { return Value(shadowOffset(view)); });
    numberProperty(builder, "shadowRadius", setShadowRadius, shadowRadius);
    numberProperty(builder, "borderWidth", setBorderWidth, borderWidth);
    colorProperty(builder, "borderColor", setBorderColor, borderColor);
    foundation::ClassRegistry::shared().extendClass(builder.build());
}
