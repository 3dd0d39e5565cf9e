// Writes a picture of every scene of the storyboard "Main": each is made afresh, shown in a
// window of the screen's size, laid out and drawn at the screen's scale into
// DIR/<identifier>.png (the scene's id when it has no identifier).
#include <filesystem>
#include <iostream>

#include "AppClasses.h"
#include "foundation/storage/FileLocations.h"
#include "uikit/application/StatusBar.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/Screen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: snapshots DIR\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    // The screens may read and write user defaults: keep them away from the person's own.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "fenwo-snapshots";
    std::filesystem::create_directories(data);
    foundation::FileLocations::setDataDirectory(data);
    registerAppClasses();
    // The clock would make every run's pictures differ.
    uikit::StatusBar::setFixedTime("9:41");

    auto storyboard = uikit::Storyboard::named("Main");
    int failures = 0;
    for (const auto& scene : storyboard->sceneNames()) {
        const std::string name = scene.identifier.empty() ? scene.id : scene.identifier;
        auto window = uikit::Window::create(uikit::Screen::main().bounds());
        window->setRootViewController(storyboard->instantiateScene(scene.id));
        window->makeKeyAndVisible();
        const auto path = directory / (name + ".png");
        if (!uikit::snapshotView(*window).writePNG(path)) {
            std::cerr << "snapshots: cannot write " << path << "\n";
            ++failures;
            continue;
        }
        std::cout << path.string() << "\n";
    }
    std::filesystem::remove_all(data);
    return failures == 0 ? 0 : 1;
}
