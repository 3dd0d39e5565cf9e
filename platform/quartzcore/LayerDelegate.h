#pragma once

#include <string_view>

namespace quartzcore {

class Layer;

// What a layer's delegate decides for a change of an animatable property.
enum class LayerAction {
    implicitAnimation,  // the layer's own implicit animation runs
    none,               // the change applies at once
};

// The object that lays out a layer's sublayers and decides whether its changes animate.
// A view is the delegate of its own (backing) layer.
class LayerDelegate {
  public:
    virtual ~LayerDelegate() = default;

    virtual void layoutSublayersOfLayer(Layer& layer);
    virtual LayerAction actionForLayer(const Layer& layer, std::string_view key);
};

}  // namespace quartzcore
