// Any bytes as a nib: loading and instantiating it either works or throws
// uikit::StoryboardError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AppClasses.h"
#include "uikit/storyboards/Nib.h"
#include "uikit/views/View.h"

// The app's classes are registered once per process, on the first input, because a static's
// initializer runs only once; every later input finds them already there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (registerAppClasses(), true);
    (void)registered;
    try {
        auto nib = uikit::Nib::fromData(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "Fuzz");
        // Each object the nib makes is instantiated, and each view among them is also laid out;
        // other objects are only made.
        for (const auto& object : nib->instantiate()) {
            if (auto view = std::dynamic_pointer_cast<uikit::View>(object)) {
                view->layoutIfNeeded();
            }
        }
    } catch (const uikit::StoryboardError&) {
    }
    return 0;
}
