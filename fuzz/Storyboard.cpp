// Any bytes as a storyboard: loading it, and instantiating and laying out its initial scene
// and every scene it names, either works or throws uikit::StoryboardError, or, when a screen
// asks its table or collection for a cell the storyboard has no prototype for, the
// platform's foundation::InternalInconsistencyException (which ApplicationMain turns into
// one line and exit status 1).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppClasses.h"
#include "foundation/objects/InternalInconsistencyException.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/View.h"

namespace {

// The scene ids the bytes name, without parsing them as XML: `id="..."` as text.
std::vector<std::string> namedScenes(std::string_view text) {
    std::vector<std::string> ids;
    constexpr std::string_view marker = "<scene id=\"";
    for (auto at = text.find(marker); at != std::string_view::npos && ids.size() < 8;
         at = text.find(marker, at + 1)) {
        const auto start = at + marker.size();
        const auto end = text.find('"', start);
        if (end == std::string_view::npos) {
            break;
        }
        ids.emplace_back(text.substr(start, end - start));
    }
    return ids;
}

void instantiate(const std::function<std::shared_ptr<uikit::ViewController>()>& make) {
    try {
        if (auto controller = make()) {
            if (auto view = controller->view()) {
                view->layoutIfNeeded();
            }
        }
    } catch (const uikit::StoryboardError&) {
    } catch (const foundation::InternalInconsistencyException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (registerAppClasses(), true);
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<uikit::Storyboard> storyboard;
    try {
        storyboard = uikit::Storyboard::fromData(bytes, "Fuzz");
    } catch (const uikit::StoryboardError&) {
        return 0;
    }
    instantiate([&] { return storyboard->instantiateInitialViewController(); });
    for (const auto& id : namedScenes(bytes)) {
        instantiate([&] { return storyboard->instantiateScene(id); });
    }
    return 0;
}
