#pragma once

// Only the storyboard and nib sources include this header: the XML library stays behind the
// public Storyboard and Nib classes.

#include <filesystem>
#include <memory>
#include <string>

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

    const pugi::xml_document& xml() const { return xml_; }

  private:
    pugi::xml_document xml_;
};

}  // namespace uikit
