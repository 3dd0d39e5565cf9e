#include "foundation/objects/IndexPath.h"

namespace foundation {

// Prints section then item: forRow(2, 1) prints [1, 2].
std::ostream& operator<<(std::ostream& os, const IndexPath& indexPath) {
    return os << "[" << indexPath.section() << ", " << indexPath.item() << "]";
}

}  // namespace foundation
