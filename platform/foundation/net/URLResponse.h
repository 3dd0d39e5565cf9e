#pragma once

#include <memory>

#include "foundation/net/URL.h"
#include "foundation/objects/Object.h"

namespace foundation {

// The answer to a URL request, as far as every protocol has one. HTTP answers are
// HTTPURLResponse objects; code that needs the status casts to that class.
class URLResponse : public Object {
  public:
    static std::shared_ptr<URLResponse> create(URL url);

    const URL& url() const { return url_; }

  protected:
    explicit URLResponse(URL url) : url_(std::move(url)) {}

  private:
    URL url_;
};

}  // namespace foundation
