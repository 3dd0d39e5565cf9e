/*
 * Locates resource files under a bundle's folder, refusing names and folders that are not plain
 * relative components. The main bundle is created lazily under a mutex and can be replaced or
 * reset.
 */
#include "foundation/storage/Bundle.h"

#include <mutex>
#include <string>

#include "foundation/storage/FileLocations.h"

namespace foundation {

namespace {

std::mutex mainMutex;
std::shared_ptr<Bundle> mainBundle;

bool isPlainName(std::string_view name) {
    // The two-character view holds both '/' and NUL, so a name with either is refused.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A relative folder inside the bundle: plain names joined by '/'.
bool isInsideFolder(std::string_view subdirectory) {
    while (!subdirectory.empty()) {
        auto slash = subdirectory.find('/');
        // An empty component is refused, so "a//b" and "/a" fail; a trailing slash ends the loop,
        // so "a/" passes, as does an empty folder.
        if (!isPlainName(subdirectory.substr(0, slash))) {
            return false;
        }
        subdirectory =
            slash == std::string_view::npos ? std::string_view{} : subdirectory.substr(slash + 1);
    }
    return true;
}

}  // namespace

Bundle::Bundle(std::filesystem::path resourcePath) : resourcePath_(std::move(resourcePath)) {}

std::shared_ptr<Bundle> Bundle::create(std::filesystem::path resourcePath) {
    return std::make_shared<Bundle>(std::move(resourcePath));
}

std::shared_ptr<Bundle> Bundle::main() {
    std::lock_guard lock(mainMutex);
    if (!mainBundle) {
        mainBundle = create(FileLocations::executableDirectory() / "resources");
    }
    return mainBundle;
}

void Bundle::setMainResourcePath(const std::filesystem::path& resourcePath) {
    std::lock_guard lock(mainMutex);
    // Resetting to null makes the next main() rebuild the default bundle.
    mainBundle = resourcePath.empty() ? nullptr : create(resourcePath);
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name,
                                                             std::string_view extension,
                                                             std::string_view subdirectory) const {
    std::string fileName(name);
    if (!extension.empty()) {
        fileName += '.';
        fileName += extension;
    }
    // The joined name is checked as well, since the extension could hold '/'. E.g. name icon,
    // extension png, folder images gives resourcePath/images/icon.png.
    if (!isPlainName(name) || !isPlainName(fileName) || !isInsideFolder(subdirectory)) {
        return std::nullopt;
    }
    auto path = resourcePath_ / std::filesystem::path(subdirectory) / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace foundation
