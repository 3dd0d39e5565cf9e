#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Object.h"
#include "uikit/storyboards/StoryboardError.h"
#include "uikit/views/ViewArchive.h"

namespace uikit {

struct InterfaceElement;

// A nib file of the bundle: top-level views made afresh on each instantiation, with their
// outlets and actions connected (to each other and to an owner). A prototype cell of a
// storyboard or nib is a nib too: its one top-level object is the cell.
class Nib : public ViewArchive {
  public:
    // The nib "nibs/NAME.nib" of the main bundle; throws StoryboardError when missing. The
    // file is parsed once, as a storyboard is, and shared by every nib made from it.
    static std::shared_ptr<Nib> named(const std::string& name);
    // The nib of a storyboard's or nib's `prototype` element; a prototype without a class
    // makes a `cellClass`.
    static std::shared_ptr<Nib> prototype(InterfaceElement prototype, std::string cellClass);

    // The nib's name, or a prototype's reuse identifier.
    const std::string& name() const { return name_; }
    std::vector<foundation::ObjectRef> instantiate(
        const foundation::ObjectRef& owner = nullptr) override;

  private:
    std::string name_;
    // The file's `nib` element, or the prototype.
    std::shared_ptr<const InterfaceElement> root_;
    std::string cellClass_;  // empty for a nib file
};

}  // namespace uikit
