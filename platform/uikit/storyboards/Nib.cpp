/*
 * Builds nibs from a bundle resource, from raw bytes or from a prototype element, each keeping a
 * shared parsed document and the element to build from. Every call to instantiate runs a fresh
 * ObjectGraphBuilder over that element, and a non-empty cell class switches it from the nib path
 * to the single-cell prototype path.
 */
#include "uikit/storyboards/Nib.h"

#include "foundation/storage/Bundle.h"
#include "uikit/storyboards/InterfaceElement.h"
#include "uikit/storyboards/ObjectGraphBuilder.h"

namespace uikit {

std::shared_ptr<Nib> Nib::named(const std::string& name) {
    // An empty result means the resource is absent, which is reported rather than returned as
    // null.
    auto file = foundation::Bundle::main()->pathForResource(name, "nib", "nibs");
    if (!file) {
        throw StoryboardError("Could not load NIB in bundle with name '" + name + "'");
    }
    return fromDocument(InterfaceDocument::load(*file, "nib"), name);
}

std::shared_ptr<Nib> Nib::fromData(std::string_view bytes, const std::string& name) {
    return fromDocument(InterfaceDocument::parse(bytes, "nib " + name), name);
}

std::shared_ptr<Nib> Nib::fromDocument(std::shared_ptr<const InterfaceDocument> document,
                                       const std::string& name) {
    auto nib = std::make_shared<Nib>();
    nib->name_ = name;
    const pugi::xml_node root = document->xml().child("nib");
    // The element holds the document as well as the node, so the node stays valid for as long as
    // any nib made from the file is alive.
    nib->root_ =
        std::make_shared<const InterfaceElement>(InterfaceElement{std::move(document), root});
    return nib;
}

std::shared_ptr<Nib> Nib::prototype(InterfaceElement prototype, std::string cellClass) {
    auto nib = std::make_shared<Nib>();
    nib->name_ = prototype.node.attribute("reuseIdentifier").as_string();
    nib->root_ = std::make_shared<const InterfaceElement>(std::move(prototype));
    nib->cellClass_ = std::move(cellClass);
    return nib;
}

std::vector<foundation::ObjectRef> Nib::instantiate(const foundation::ObjectRef& owner) {
    // A new builder on each call starts with no ids or queued steps, so every instantiation is an
    // independent graph.
    ObjectGraphBuilder builder(nullptr, root_->document);
    if (!cellClass_.empty()) {
        // The one cell goes into the vector even when it is null because its class declined to be
        // made.
        return {builder.buildPrototype(root_->node, cellClass_.c_str())};
    }
    return builder.buildNib(root_->node, owner);
}

}  // namespace uikit
