#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace uikit::layout {

// An unknown of the layout, such as one edge of one view. Copies share one identity and one
// value: the solver writes the value in Solver::updateVariables().
class Variable {
  public:
    explicit Variable(std::string name);

    const std::string& name() const { return data_->name; }
    double value() const { return data_->value; }

    bool operator==(const Variable& other) const { return data_ == other.data_; }
    std::size_t hash() const { return std::hash<const void*>()(data_.get()); }

  private:
    friend class Solver;

    struct Data {
        std::string name;
        double value = 0.0;
    };

    void setValue(double value) const { data_->value = value; }

    std::shared_ptr<Data> data_;
};

}  // namespace uikit::layout

template <>
struct std::hash<uikit::layout::Variable> {
    std::size_t operator()(const uikit::layout::Variable& variable) const {
        return variable.hash();
    }
};
