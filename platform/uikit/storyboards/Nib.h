#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/objects/Object.h"
#include "uikit/storyboards/StoryboardError.h"
#include "uikit/views/ViewArchive.h"

namespace uikit {

// A nib file of the bundle: top-level views made afresh on each instantiation, with their
// outlets and actions connected (to each other and to an owner). A prototype cell of a
// storyboard or nib is a nib too: its one top-level object is the cell.
class Nib : public ViewArchive {
  public:
    // The nib "nibs/NAME.nib" of the main bundle; throws StoryboardError when missing.
    static std::shared_ptr<Nib> named(const std::string& name);
    // The `prototype` element `node` of the parsed file `document`; a prototype without a
    // class makes a `cellClass`.
    static std::shared_ptr<Nib> prototype(std::shared_ptr<const pugi::xml_document> document,
                                          const pugi::xml_node& node, std::string cellClass);

    // The nib's name, or a prototype's reuse identifier.
    const std::string& name() const { return name_; }
    std::vector<foundation::ObjectRef> instantiate(
        const foundation::ObjectRef& owner = nullptr) override;

  private:
    std::string name_;
    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node root_;
    std::string cellClass_;  // empty for a nib file
};

}  // namespace uikit
