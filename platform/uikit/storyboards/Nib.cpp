#include "uikit/storyboards/Nib.h"

#include "foundation/storage/Bundle.h"
#include "uikit/storyboards/ObjectGraphBuilder.h"

namespace uikit {

std::shared_ptr<Nib> Nib::named(const std::string& name) {
    auto file = foundation::Bundle::main()->pathForResource(name, "nib", "nibs");
    if (!file) {
        throw StoryboardError("Could not load NIB in bundle with name '" + name + "'");
    }
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = document->load_file(file->c_str());
    if (!result) {
        throw StoryboardError("The nib " + file->string() +
                              " cannot be read: " + result.description());
    }
    auto nib = std::make_shared<Nib>();
    nib->name_ = name;
    nib->root_ = document->child("nib");
    nib->document_ = std::move(document);
    return nib;
}

std::shared_ptr<Nib> Nib::prototype(std::shared_ptr<const pugi::xml_document> document,
                                    const pugi::xml_node& node, std::string cellClass) {
    auto nib = std::make_shared<Nib>();
    nib->name_ = node.attribute("reuseIdentifier").as_string();
    nib->document_ = std::move(document);
    nib->root_ = node;
    nib->cellClass_ = std::move(cellClass);
    return nib;
}

std::vector<foundation::ObjectRef> Nib::instantiate(const foundation::ObjectRef& owner) {
    ObjectGraphBuilder builder(nullptr, document_);
    if (!cellClass_.empty()) {
        return {builder.buildPrototype(root_, cellClass_.c_str())};
    }
    return builder.buildNib(root_, owner);
}

}  // namespace uikit
