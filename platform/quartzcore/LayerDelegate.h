#pragma once

#include <string_view>

namespace coregraphics {
class Context;
}

namespace quartzcore {

class Layer;

// What a layer's delegate decides for a change of an animatable property.
enum class LayerAction {
    implicitAnimation,  // the layer's own implicit animation runs
    none,               // the change applies at once
};

// The object that lays out a layer's sublayers, decides whether its changes animate and draws
// what the layer shows of its own.
// A view is the delegate of its own (backing) layer.
class LayerDelegate {
  public:
    virtual ~LayerDelegate() = default;

    virtual void layoutSublayersOfLayer(Layer& layer);
    virtual LayerAction actionForLayer(const Layer& layer, std::string_view key);
    // Draws the layer's own content (text, shapes) in its bounds coordinates, above its
    // background and contents and below its sublayers. Draws nothing by default.
    virtual void drawLayer(Layer& layer, coregraphics::Context& context);
};

}  // namespace quartzcore
