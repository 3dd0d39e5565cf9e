#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/Object.h"
#include "uikit/StoryboardError.h"

namespace uikit {

// A nib file of the bundle: top-level views made afresh on each instantiation, with their
// outlets and actions connected (to each other and to an owner).
class Nib : public foundation::Object {
  public:
    // The nib "nibs/NAME.nib" of the main bundle; throws StoryboardError when missing.
    static std::shared_ptr<Nib> named(const std::string& name);

    const std::string& name() const { return name_; }
    std::vector<foundation::ObjectRef> instantiate(const foundation::ObjectRef& owner = nullptr);

  private:
    std::string name_;
    std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace uikit
