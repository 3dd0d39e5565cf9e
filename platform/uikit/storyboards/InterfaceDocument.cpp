/*
 * Parses storyboard and nib XML with pugixml, either from a file cached by path and modification
 * time or from bytes on their own, and turns any parse failure into a StoryboardError.
 */
#include "uikit/storyboards/InterfaceDocument.h"

#include <map>
#include <mutex>
#include <utility>

#include "uikit/storyboards/StoryboardError.h"

namespace uikit {

std::shared_ptr<const InterfaceDocument> InterfaceDocument::load(const std::filesystem::path& file,
                                                                 const std::string& kind) {
    using Key = std::pair<std::filesystem::path, std::filesystem::file_time_type>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const InterfaceDocument>> parsed;
    std::error_code ignored;
    // Keying by modification time makes an edited file miss the cache and be parsed again.
    const Key key{file, std::filesystem::last_write_time(file, ignored)};
    // The lock covers the parse too, so threads asking for the same file parse it once.
    std::lock_guard lock(mutex);
    if (auto it = parsed.find(key); it != parsed.end()) {
        return it->second;
    }
    auto document = std::make_shared<InterfaceDocument>();
    document->check(document->xml_.load_file(file.c_str()), kind + " " + file.string());
    parsed[key] = document;
    return document;
}

std::shared_ptr<const InterfaceDocument> InterfaceDocument::parse(std::string_view bytes,
                                                                  const std::string& what) {
    auto document = std::make_shared<InterfaceDocument>();
    document->check(document->xml_.load_buffer(bytes.data(), bytes.size()), what);
    return document;
}

void InterfaceDocument::check(const pugi::xml_parse_result& result, const std::string& what) {
    if (!result) {
        // Names the source, the library's reason and the byte offset where parsing stopped.
        throw StoryboardError("The " + what + " cannot be read: " + result.description() +
                              " at offset " + std::to_string(result.offset));
    }
}

}  // namespace uikit
