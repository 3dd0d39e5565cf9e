#pragma once

// Only the storyboard and nib sources include this header: the XML library stays behind the
// public Storyboard and Nib classes.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace uikit {

// A parsed storyboard or nib file of our XML format (docs/storyboard-format.md). Every
// storyboard, nib and prototype cell made from one file shares its one parsed document, which
// is only ever read after loading, so it can be used from any thread.
class InterfaceDocument {
  public:
    // The file parsed once and kept; a file changed since is parsed again. `kind`
    // ("storyboard", "nib") names the file in the StoryboardError thrown when it cannot be read.
    static std::shared_ptr<const InterfaceDocument> load(const std::filesystem::path& file,
                                                         const std::string& kind);

    // Bytes parsed on their own, not kept; `what` ("storyboard NAME") names them in the
    // StoryboardError thrown when they cannot be read.
    static std::shared_ptr<const InterfaceDocument> parse(std::string_view bytes,
                                                          const std::string& what);

    const pugi::xml_document& xml() const { return xml_; }

  private:
    static void check(const pugi::xml_parse_result& result, const std::string& what);

    pugi::xml_document xml_;
};

}  // namespace uikit
