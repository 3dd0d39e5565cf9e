#pragma once

// Only the storyboard and nib sources include this header (see InterfaceDocument.h).

#include <memory>

#include <pugixml.hpp>

#include "uikit/storyboards/InterfaceDocument.h"

namespace uikit {

// An element of a parsed file together with the file, which owns the element's memory.
struct InterfaceElement {
    std::shared_ptr<const InterfaceDocument> document;
    pugi::xml_node node;
};

}  // namespace uikit
