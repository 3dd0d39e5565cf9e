#pragma once

namespace quartzcore {

// How an animation's progress follows time: a cubic Bézier curve from (0, 0) to (1, 1) whose
// two control points are given, the x axis being the fraction of the duration that passed and
// the y axis the fraction of the change shown.
class TimingFunction {
  public:
    TimingFunction(double x1, double y1, double x2, double y2);

    // The platform's default for implicit animations: slow at both ends.
    static TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    static TimingFunction linear() { return {0, 0, 1, 1}; }

    // The fraction of the change at `time`, the fraction of the duration (clamped to 0...1).
    double valueAt(double time) const;

  private:
    double x1_, y1_, x2_, y2_;
};

}  // namespace quartzcore
