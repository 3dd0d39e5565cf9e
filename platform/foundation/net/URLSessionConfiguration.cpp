/*
 * Supplies a configuration with every limit at its declared default.
 */
#include "foundation/net/URLSessionConfiguration.h"

namespace foundation {

URLSessionConfiguration URLSessionConfiguration::defaultSessionConfiguration() {
    return URLSessionConfiguration();
}

}  // namespace foundation
