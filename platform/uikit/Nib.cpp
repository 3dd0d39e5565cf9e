/*
 * Parses a nib's XML once when it is found by name. Each instantiate then builds a fresh object
 * graph from the document's "nib" element.
 */
#include "uikit/Nib.h"

#include "foundation/Bundle.h"
#include "uikit/ObjectGraphBuilder.h"

namespace uikit {

std::shared_ptr<Nib> Nib::named(const std::string& name) {
    auto file = foundation::Bundle::main()->pathForResource(name, "nib", "nibs");
    // A missing resource fails before any parsing.
    if (!file) {
        throw StoryboardError("Could not load NIB in bundle with name '" + name + "'");
    }
    auto nib = std::make_shared<Nib>();
    nib->name_ = name;
    nib->document_ = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = nib->document_->load_file(file->c_str());
    // A parse failure carries pugixml's description of the error.
    if (!result) {
        throw StoryboardError("The nib " + file->string() +
                              " cannot be read: " + result.description());
    }
    return nib;
}

std::vector<foundation::ObjectRef> Nib::instantiate(const foundation::ObjectRef& owner) {
    // No storyboard is passed to the builder.
    return ObjectGraphBuilder(nullptr).buildNib(document_->child("nib"), owner);
}

}  // namespace uikit
