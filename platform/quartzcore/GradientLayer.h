#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "quartzcore/Layer.h"

namespace quartzcore {

// A layer filled with a linear gradient from startPoint to endPoint (unit coordinates of the
// bounds). Without locations the colours are spread evenly.
class GradientLayer : public Layer {
  public:
    GradientLayer() = default;
    static std::shared_ptr<GradientLayer> create();

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);
    const std::optional<std::vector<double>>& locations() const { return locations_; }
    void setLocations(std::optional<std::vector<double>> locations);
    const Point& startPoint() const { return startPoint_; }
    void setStartPoint(const Point& point);
    const Point& endPoint() const { return endPoint_; }
    void setEndPoint(const Point& point);

  private:
    std::vector<Color> colors_;
    std::optional<std::vector<double>> locations_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
};

}  // namespace quartzcore
