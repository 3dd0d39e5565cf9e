#include "quartzcore/TimingFunction.h"

#include <algorithm>

namespace quartzcore {

namespace {

// One coordinate of the curve at parameter s, its control points being 0, c1, c2 and 1.
double bezier(double c1, double c2, double s) {
    const double r = 1 - s;
    return 3 * r * r * s * c1 + 3 * r * s * s * c2 + s * s * s;
}

}  // namespace

TimingFunction::TimingFunction(double x1, double y1, double x2, double y2)
    : x1_(std::clamp(x1, 0.0, 1.0)), y1_(y1), x2_(std::clamp(x2, 0.0, 1.0)), y2_(y2) {}

double TimingFunction::valueAt(double time) const {
    const double x = std::clamp(time, 0.0, 1.0);
    if (x == 0 || x == 1) {
        return x;
    }
    // With both control points' x in 0...1 the curve's x grows with s, so halving the
    // interval finds the parameter; 40 halvings are far below a pixel of any motion.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (bezier(x1_, x2_, mid) < x ? low : high) = mid;
    }
    return bezier(y1_, y2_, (low + high) / 2);
}

}  // namespace quartzcore
