#include "screens/ViewBottomBorder.h"

#include <algorithm>

#include "foundation/text/UUID.h"
#include "quartzcore/Layer.h"

namespace {

// Only its address matters: the key under which a view carries its underline's name.
const char bottomBorderLayerNameKey = 0;

}  // namespace

std::optional<std::string> bottomBorderLayerName(const uikit::View& view) {
    const foundation::Value value = view.associatedValue(&bottomBorderLayerNameKey);
    if (const auto* name = std::get_if<std::string>(&value)) {
        return *name;
    }
    return std::nullopt;
}

void setBottomBorderLayerName(uikit::View& view, const std::optional<std::string>& name) {
    view.setAssociatedValue(&bottomBorderLayerNameKey,
                            name ? foundation::Value(*name) : foundation::Value());
}

void addBottomBorder(uikit::View& view, const uikit::Color& color) {
    removeBottomBorder(view);
    auto border = quartzcore::Layer::create();
    const std::string name = foundation::UUID().uuidString();
    border->setName(name);
    setBottomBorderLayerName(view, name);
    const coregraphics::Rect bounds = view.bounds();
    border->setFrame(coregraphics::Rect(0, bounds.height() - 1, bounds.width(), 1));
    border->setBackgroundColor(color.cgColor());
    view.layer()->addSublayer(border);
}

void removeBottomBorder(uikit::View& view) {
    const std::optional<std::string> name = bottomBorderLayerName(view);
    if (!name) {
        return;
    }
    // The name is forgotten even when the layer is gone already, so it never names a layer
    // the view no longer has.
    const auto& sublayers = view.layer()->sublayers();
    const auto found = std::find_if(sublayers.begin(), sublayers.end(), [&](const auto& layer) {
        return !layer->name().empty() && layer->name() == *name;
    });
    if (found != sublayers.end()) {
        // Held here while it leaves the list that owns it.
        const quartzcore::LayerRef border = *found;
        border->removeFromSuperlayer();
    }
    setBottomBorderLayerName(view, std::nullopt);
}
