/*
 * Creates a uniquely named directory under the system temporary path, and deletes it along with
 * its contents when the object goes out of scope.
 */
#include "platform/support/TemporaryDirectory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace testsupport {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fenwo-test-XXXXXX").string();
    // mkdtemp writes the unique name over the XXXXXX in place, so pattern must be writable.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
