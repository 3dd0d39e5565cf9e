#pragma once

// Only the storyboard and nib sources include this header (see InterfaceDocument.h).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "foundation/objects/Object.h"
#include "foundation/objects/Value.h"
#include "uikit/storyboards/InterfaceDocument.h"

namespace uikit {

class Storyboard;
class View;
class ViewController;

// Makes the objects that one storyboard scene or one nib describes, then connects them:
// outlets, actions, segues, relationships and runtime attributes, and finally wakes every
// view from the nib. One builder makes one graph; the format is in
// docs/storyboard-format.md.
class ObjectGraphBuilder {
  public:
    // `storyboard` is the storyboard the scene belongs to (null for a nib); relationships
    // and segues use it to make the scenes they point at. `document` is the parsed file,
    // which the prototype cells found in the graph keep for making their cells later.
    ObjectGraphBuilder(std::shared_ptr<Storyboard> storyboard,
                       std::shared_ptr<const InterfaceDocument> document);

    // Makes the scene's controller and everything under it. A scene that contains itself
    // through relationships, or scenes nested absurdly deep, are refused.
    std::shared_ptr<ViewController> buildScene(const pugi::xml_node& scene);
    // Makes the nib's top-level objects; "owner" in connections means the given owner.
    std::vector<foundation::ObjectRef> buildNib(const pugi::xml_node& nib,
                                                const foundation::ObjectRef& owner);
    // Makes one cell of a `prototype` element; `fallbackClass` when it names no class.
    foundation::ObjectRef buildPrototype(const pugi::xml_node& prototype,
                                         const char* fallbackClass);

    // A value written in the format's `type` and `value` attributes.
    static foundation::Value parseValue(const pugi::xml_node& node);

  private:
    foundation::ObjectRef makeObject(const pugi::xml_node& node, const char* fallbackClass);
    // The view and its subviews; refused past a depth no screen needs.
    foundation::ObjectRef buildView(const pugi::xml_node& node,
                                    const char* fallbackClass = "UIView");
    foundation::ObjectRef buildViewTree(const pugi::xml_node& node, const char* fallbackClass);
    void registerPrototypes(const pugi::xml_node& node, const foundation::ObjectRef& owner);
    std::shared_ptr<ViewController> buildController(const pugi::xml_node& node,
                                                    const std::string& sceneId);
    void collectConstraint(const pugi::xml_node& node, const std::shared_ptr<View>& view);
    void collectConnections(const pugi::xml_node& node, const foundation::ObjectRef& owner);
    void collectSegue(const pugi::xml_node& node, const foundation::ObjectRef& owner);
    void relate(const foundation::ObjectRef& owner, const std::string& kind,
                const std::shared_ptr<ViewController>& destination);
    void connect();
    foundation::ObjectRef lookup(const std::string& id) const;
    std::shared_ptr<View> lookupView(const std::string& id) const;

    std::shared_ptr<Storyboard> storyboard_;
    std::shared_ptr<const InterfaceDocument> document_;
    std::shared_ptr<ViewController> sceneController_;
    int viewDepth_ = 0;  // views being built, the one being built included
    std::map<std::string, foundation::ObjectRef> objects_;
    // Every view of the graph, in the order made, to be woken once the graph is connected.
    std::vector<std::shared_ptr<View>> views_;
    // Constraints are made and activated once every view of the graph exists, before the
    // connections, which may point at them.
    std::vector<std::function<void()>> constraints_;
    // Connections run once every object of the graph exists, in document order.
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> runtimeAttributes_;
};

}  // namespace uikit
