#pragma once

#include "coregraphics/Geometry.h"
#include "foundation/objects/IndexPath.h"
#include "uikit/scrolling/TableView.h"

namespace uikit {

// How a table's rows look and what happens when one is chosen. A table holds its delegate
// weakly; every method has the platform's default.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;

    // The row's height; automaticDimension (the default) means the table's rowHeight.
    virtual coregraphics::CGFloat heightForRowAt(TableView&, const foundation::IndexPath&) {
        return TableView::automaticDimension;
    }
    virtual void didSelectRowAt(TableView&, const foundation::IndexPath&) {}
};

}  // namespace uikit
