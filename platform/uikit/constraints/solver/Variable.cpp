/*
 * Each named Variable gets its own shared data, with its value starting at zero.
 */
#include "uikit/constraints/solver/Variable.h"

#include <utility>

namespace uikit::layout {

Variable::Variable(std::string name) : data_(std::make_shared<Data>(Data{std::move(name)})) {}

}  // namespace uikit::layout
