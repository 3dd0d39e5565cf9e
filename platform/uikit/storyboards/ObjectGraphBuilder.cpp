/*
 * Turns an element of a parsed interface document into live objects in two phases. Building makes
 * each object from its class names and property values, records it by id, and queues closures for
 * constraints, connections and runtime attributes instead of resolving ids at once. This lets
 * elements refer to ids written later in the document. connect() then runs the queues in a fixed
 * order and finally wakes each view in creation order. Each entry point (buildScene, buildNib,
 * buildPrototype) builds first and then calls connect once.
 */
#include "uikit/storyboards/ObjectGraphBuilder.h"

#include <array>
#include <charconv>

#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "foundation/objects/Console.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/Control.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewCell.h"
#include "uikit/storyboards/InterfaceElement.h"
#include "uikit/storyboards/Nib.h"
#include "uikit/storyboards/NumberReader.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/storyboards/StoryboardError.h"
#include "uikit/views/Image.h"
#include "uikit/views/View.h"

namespace uikit {

namespace {

using foundation::Console;
using foundation::ObjectRef;
using foundation::Value;

// The runtime's report of a key the class lacks; the graph goes on without it.
void reportUndefinedKey(const foundation::Object& object, const std::string& key) {
    // Only printed: the graph keeps building with the key left unset.
    Console::print("[<" + object.className() +
                   "> setValue:forUndefinedKey:]: this class is not key value coding-compliant "
                   "for the key " +
                   key + ".");
}

void setValue(foundation::Object& object, const std::string& key, const Value& value) {
    // A false result means the object has no such key; any other outcome is left to the object.
    if (!object.setValueForKey(key, value)) {
        reportUndefinedKey(object, key);
    }
}

// A value the key's property refuses (a number that names no case of an enumeration, a
// fraction for a whole number) is a mistake in the file, not something to drop quietly.
void checkValue(const foundation::Object& object, const std::string& key, const Value& value,
                const std::string& elementId) {
    if (object.validateValueForKey(key, value)) {
        return;
    }
    std::string shown = "given";
    // Only a numeric value is written into the message, in to_chars' shortest round-trip form (2.5
    // shows as "2.5"), which fits the 32-character buffer; any other value shows as "given".
    if (auto number = foundation::numberValue(value)) {
        std::array<char, 32> text{};
        shown = std::string(text.data(),
                            std::to_chars(text.data(), text.data() + text.size(), *number).ptr);
    }
    // Without an id the message names only the class, for example "a Label".
    const std::string owner = elementId.empty()
                                  ? "a " + object.className()
                                  : "the object '" + elementId + "' (" + object.className() + ")";
    throw StoryboardError("The key '" + key + "' of " + owner + " cannot take the value " + shown);
}

std::uint64_t parseEvent(const std::string& name) {
    // A missing event attribute reads as "" and throws here, so every action and segue must name
    // one of these events.
    static const std::map<std::string, std::uint64_t> events = {
        {"touchDown", ControlEvents::touchDown},
        {"touchUpInside", ControlEvents::touchUpInside},
        {"touchUpOutside", ControlEvents::touchUpOutside},
        {"valueChanged", ControlEvents::valueChanged},
        {"primaryActionTriggered", ControlEvents::primaryActionTriggered},
        {"editingDidBegin", ControlEvents::editingDidBegin},
        {"editingChanged", ControlEvents::editingChanged},
        {"editingDidEnd", ControlEvents::editingDidEnd},
        {"editingDidEndOnExit", ControlEvents::editingDidEndOnExit},
    };
    auto it = events.find(name);
    if (it == events.end()) {
        throw StoryboardError("Unknown control event '" + name + "'");
    }
    return it->second;
}

ModalPresentationStyle parsePresentationStyle(const std::string& name) {
    static const std::map<std::string, ModalPresentationStyle> styles = {
        {"automatic", ModalPresentationStyle::automatic},
        {"fullScreen", ModalPresentationStyle::fullScreen},
        {"pageSheet", ModalPresentationStyle::pageSheet},
        {"overFullScreen", ModalPresentationStyle::overFullScreen},
    };
    auto it = styles.find(name);
    if (it == styles.end()) {
        throw StoryboardError("Unknown modal presentation style '" + name + "'");
    }
    return it->second;
}

// Runs a segue from `source` to a fresh controller of the destination scene.
void performSegue(const std::shared_ptr<ViewController>& source, const std::string& kind,
                  const std::string& destination, const std::string& style) {
    // A controller with no storyboard ignores the tap.
    auto storyboard = source->storyboard();
    if (!storyboard) {
        return;
    }
    // Each tap makes a fresh destination controller.
    auto next = storyboard->instantiateScene(destination);
    // A push from a controller with no navigation controller falls through and is presented
    // modally instead.
    if (kind == "push") {
        if (auto navigation = source->navigationController()) {
            navigation->pushViewController(next, true);
            return;
        }
    }
    // An empty style leaves the new controller's own presentation style unchanged.
    if (!style.empty()) {
        next->setModalPresentationStyle(parsePresentationStyle(style));
    }
    source->present(next, true, nullptr);
}

// Exactly `count` numbers are read and any text after them is not checked: a point written "3 4 5"
// gives (3, 4).
std::vector<double> numbers(const std::string& text, std::size_t count, const std::string& type) {
    NumberReader reader(text);
    std::vector<double> values(count);
    for (double& v : values) {
        const auto number = reader.number();
        if (!number) {
            throw StoryboardError("A " + type + " value needs " + std::to_string(count) +
                                  " numbers: '" + text + "'");
        }
        v = *number;
    }
    return values;
}

// A number attribute; `ratio` also accepts the "3:4" form that multipliers may take.
double numberAttribute(const pugi::xml_node& node, const char* name, double fallback,
                       bool ratio = false) {
    // Only a missing attribute takes the fallback; one that is present but empty fails to read and
    // throws.
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    const std::string text = attribute.as_string();
    NumberReader reader(text);
    const std::optional<double> value = reader.number();
    // The divisor stays 1 unless the ratio form is both allowed and written.
    std::optional<double> divisor = 1;
    if (value && ratio) {
        if (const auto separator = reader.character()) {
            // The reader skips blanks, so "3:4" and "3 : 4" both give 0.75, while any separator
            // other than a colon (such as "3/4") makes the divisor absent and throws.
            divisor = *separator == ':' ? reader.number() : std::nullopt;
        }
    }
    // A zero divisor and leftover text are both refused: without `ratio`, "1:2" leaves ":2" unread
    // and throws.
    if (!value || !divisor || *divisor == 0 || !reader.atEnd()) {
        throw StoryboardError("The constraint attribute " + std::string(name) +
                              " is not a number: '" + text + "'");
    }
    return *value / *divisor;
}

LayoutAttribute layoutAttribute(const pugi::xml_node& node, const char* name) {
    // A missing attribute is looked up under the name "notAnAttribute", the same way a written
    // name is.
    const std::string text = node.attribute(name).as_string("notAnAttribute");
    auto attribute = layoutAttributeNamed(text);
    if (!attribute) {
        throw StoryboardError("Unknown layout attribute '" + text + "'");
    }
    return *attribute;
}

// The subviews of a cell go into its content view.
std::shared_ptr<View> containerOfSubviews(const std::shared_ptr<View>& view) {
    // A cell's subviews and the constraints written in it go to its content view, which is also
    // the item a constraint with an empty first or second item means.
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) {
        return cell->contentView();
    }
    if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view)) {
        return cell->contentView();
    }
    return view;
}

}  // namespace

ObjectGraphBuilder::ObjectGraphBuilder(std::shared_ptr<Storyboard> storyboard,
                                       std::shared_ptr<const InterfaceDocument> document)
    : storyboard_(std::move(storyboard)), document_(std::move(document)) {}

// A missing type reads as "" and throws at the end.
Value ObjectGraphBuilder::parseValue(const pugi::xml_node& node) {
    const std::string type = node.attribute("type").as_string();
    const std::string text = node.attribute("value").as_string();
    if (type == "string") {
        return text;
    }
    if (type == "number") {
        return numbers(text, 1, type)[0];
    }
    if (type == "bool") {
        // Only "true" and "YES" are true; any other text, "1" included, is false.
        return text == "true" || text == "YES";
    }
    if (type == "color") {
        auto c = numbers(text, 4, type);
        return coregraphics::Color{c[0], c[1], c[2], c[3]};
    }
    if (type == "point") {
        auto p = numbers(text, 2, type);
        return coregraphics::Point{p[0], p[1]};
    }
    if (type == "size") {
        auto s = numbers(text, 2, type);
        return coregraphics::Size{s[0], s[1]};
    }
    if (type == "rect") {
        auto r = numbers(text, 4, type);
        return coregraphics::Rect(r[0], r[1], r[2], r[3]);
    }
    if (type == "insets") {
        auto e = numbers(text, 4, type);
        return coregraphics::EdgeInsets{e[0], e[1], e[2], e[3]};
    }
    if (type == "image") {
        return ObjectRef(Image::named(text));
    }
    if (type == "nil") {
        return Value{};
    }
    throw StoryboardError("Unknown value type '" + type + "'");
}

// Takes the class from customClass first, then class, then fallbackClass. Each registered name
// wins at once, and each unknown name is printed. For example, an unknown customClass "MyCell"
// with no class attribute prints a warning and makes a fallbackClass object.
ObjectRef ObjectGraphBuilder::makeObject(const pugi::xml_node& node, const char* fallbackClass) {
    const auto& registry = foundation::ClassRegistry::shared();
    const std::string custom = node.attribute("customClass").as_string();
    const std::string base = node.attribute("class").as_string(fallbackClass);
    const foundation::ClassInfo* info = nullptr;
    for (const std::string& name : {custom, base}) {
        if (name.empty()) {
            continue;
        }
        info = registry.find(name);
        if (info != nullptr) {
            break;
        }
        Console::print("Unknown class " + name + " in Interface Builder file.");
    }
    if (info == nullptr) {
        info = registry.find(fallbackClass);
    }

    const std::string elementId = node.attribute("id").as_string();
    std::vector<std::pair<std::string, Value>> properties;
    // Every property is parsed before the object exists, so a malformed value throws before
    // anything is made.
    for (const auto& property : node.children("property")) {
        properties.emplace_back(property.attribute("key").as_string(), parseValue(property));
    }
    // A class made from a coder reads the properties itself; afterwards they are only checked
    // against its keys, not set a second time.
    if (info->makeWithCoder) {
        foundation::Coder coder;
        for (const auto& [key, value] : properties) {
            coder.encode(key, value);
        }
        ObjectRef object = info->makeWithCoder(coder);
        for (const auto& [key, value] : properties) {
            // The coder's initialiser may return null; the checks are skipped and the null goes to
            // the caller, which treats it as declined.
            if (object && !object->hasKey(key)) {
                reportUndefinedKey(*object, key);
            } else if (object) {
                checkValue(*object, key, value, elementId);
            }
        }
        return object;
    }
    if (!info->make) {
        throw StoryboardError("A storyboard cannot make an object of class " + info->name);
    }
    ObjectRef object = info->make();
    // Each value is checked before it is set, so a refused value throws before it reaches the
    // object.
    for (const auto& [key, value] : properties) {
        checkValue(*object, key, value, elementId);
        setValue(*object, key, value);
    }
    return object;
}

ObjectRef ObjectGraphBuilder::buildView(const pugi::xml_node& node, const char* fallbackClass) {
    ObjectRef object = makeObject(node, fallbackClass);
    if (!object) {
        return nullptr;  // the class's initialiser from a coder declined
    }
    auto view = std::dynamic_pointer_cast<View>(object);
    if (!view) {
        throw StoryboardError("The object '" + std::string(node.attribute("id").as_string()) +
                              "' of class " + object->className() + " is not a view");
    }
    // An element without an id can't be reached by any connection or constraint item.
    if (auto id = node.attribute("id")) {
        objects_[id.as_string()] = object;
    }
    // The view is recorded before its subviews, so views_ and the later awakeFromNib calls go
    // parent before children.
    views_.push_back(view);
    const std::shared_ptr<View> container = containerOfSubviews(view);
    for (const auto& child : node.children("view")) {
        // Subviews default to the UIView class; a child whose class declined is skipped, and a
        // child that isn't a view throws in the recursive call.
        if (auto subview = std::dynamic_pointer_cast<View>(buildView(child))) {
            container->addSubview(subview);
        }
    }
    for (const auto& child : node.children("constraint")) {
        // Constraints are only queued here, so their items may name views written later in the
        // document.
        collectConstraint(child, container);
    }
    registerPrototypes(node, object);
    collectConnections(node, object);
    return object;
}

void ObjectGraphBuilder::collectConstraint(const pugi::xml_node& node,
                                           const std::shared_ptr<View>& view) {
    // Every attribute is parsed and checked now, so a malformed constraint throws while building,
    // before any constraint is made.
    const std::string id = node.attribute("id").as_string();
    const std::string firstItem = node.attribute("firstItem").as_string();
    const std::string secondItem = node.attribute("secondItem").as_string();
    const LayoutAttribute firstAttribute = layoutAttribute(node, "firstAttribute");
    const LayoutAttribute secondAttribute = layoutAttribute(node, "secondAttribute");
    const std::string relationName = node.attribute("relation").as_string("equal");
    const auto relation = layoutRelationNamed(relationName);
    if (!relation) {
        throw StoryboardError("Unknown layout relation '" + relationName + "'");
    }
    const double multiplier = numberAttribute(node, "multiplier", 1, true);
    const double constant = numberAttribute(node, "constant", 0);
    const double priority = numberAttribute(node, "priority", LayoutPriority::required);
    const std::string identifier = node.attribute("identifier").as_string();

    // Captures the parsed values and the container by value, and `this` for the id lookups when
    // connect runs it.
    constraints_.push_back([=, this] {
        // Items left out are the view the constraint is written in (a cell's content view).
        std::shared_ptr<View> first = firstItem.empty() ? view : lookupView(firstItem);
        std::shared_ptr<View> second;
        // With no second attribute the second item is ignored and stays null, as for a fixed
        // width.
        if (secondAttribute != LayoutAttribute::notAnAttribute) {
            second = secondItem.empty() ? view : lookupView(secondItem);
        }
        std::shared_ptr<LayoutConstraint> constraint;
        // An invalid_argument from creating or configuring the constraint is reported with the
        // constraint's id.
        try {
            constraint = LayoutConstraint::create(first, firstAttribute, *relation, second,
                                                  secondAttribute, multiplier, constant);
            constraint->setPriority(static_cast<float>(priority));
            constraint->setIdentifier(identifier);
            constraint->setActive(true);
        } catch (const std::invalid_argument& error) {
            throw StoryboardError("The constraint '" + id + "' is invalid: " + error.what());
        }
        // Registering the constraint here, before the connection steps run, lets outlets point at
        // it.
        if (!id.empty()) {
            objects_[id] = constraint;
        }
    });
}

// Each prototype becomes a nib registered with its table or collection, so that every cell
// it makes is a fresh graph of its own.
void ObjectGraphBuilder::registerPrototypes(const pugi::xml_node& node, const ObjectRef& owner) {
    for (const auto& prototype : node.children("prototype")) {
        // The identifier is both the nib's name and the key the table or collection registers it
        // under; an empty one is refused.
        const std::string identifier = prototype.attribute("reuseIdentifier").as_string();
        if (identifier.empty()) {
            throw StoryboardError("A prototype cell in " + owner->className() +
                                  " has no reuseIdentifier");
        }
        if (auto table = std::dynamic_pointer_cast<TableView>(owner)) {
            // The fallback class is used only when the prototype element names no class of its
            // own; the shared document lets the nib build cells long after this builder is gone.
            table->registerNib(Nib::prototype({document_, prototype}, "UITableViewCell"),
                               identifier);
        } else if (auto collection = std::dynamic_pointer_cast<CollectionView>(owner)) {
            collection->registerNib(Nib::prototype({document_, prototype}, "UICollectionViewCell"),
                                    identifier);
        } else {
            throw StoryboardError("The prototype cell '" + identifier + "' is in a " +
                                  owner->className() + ", which is not a table or collection view");
        }
    }
}

std::shared_ptr<ViewController> ObjectGraphBuilder::buildController(const pugi::xml_node& node,
                                                                    const std::string& sceneId) {
    // A class that isn't a controller, or whose coder initialiser declined, fails the cast and
    // throws.
    auto controller =
        std::dynamic_pointer_cast<ViewController>(makeObject(node, "UIViewController"));
    if (!controller) {
        throw StoryboardError("The scene '" + sceneId + "' does not hold a view controller");
    }
    // The controller is registered under the scene's id, not its element's, so connections name
    // the scene.
    objects_[sceneId] = controller;
    controller->setStoryboard(storyboard_);
    // Only the first view child becomes the controller's root view.
    if (auto root = node.child("view")) {
        controller->setView(std::dynamic_pointer_cast<View>(buildView(root)));
    }
    collectConnections(node, controller);
    return controller;
}

void ObjectGraphBuilder::collectConnections(const pugi::xml_node& node, const ObjectRef& owner) {
    // Element names other than the five below, such as view, property and constraint, are skipped
    // here.
    for (const auto& child : node.children()) {
        const std::string element = child.name();
        if (element == "outlet") {
            std::string property = child.attribute("property").as_string();
            std::string destination = child.attribute("destination").as_string();
            pending_.push_back([this, owner, property, destination] {
                // A failed outlet is reported, not thrown, but an unknown destination id throws
                // from lookup.
                if (!owner->setOutlet(property, lookup(destination))) {
                    reportUndefinedKey(*owner, property);
                }
            });
        } else if (element == "action") {
            std::string selector = child.attribute("selector").as_string();
            std::string destination = child.attribute("destination").as_string();
            // The event is parsed now so that an unknown one throws during building, not when
            // connecting.
            std::uint64_t events = parseEvent(child.attribute("event").as_string());
            pending_.push_back([this, owner, selector, destination, events] {
                auto control = std::dynamic_pointer_cast<Control>(owner);
                if (!control) {
                    // This check runs in connect, so an action on a non-control fails only after
                    // the whole graph is built.
                    throw StoryboardError("An action is attached to " + owner->className() +
                                          ", which is not a control");
                }
                control->addTarget(lookup(destination), selector, events);
            });
        } else if (element == "segue") {
            collectSegue(child, owner);
        } else if (element == "relationship") {
            std::string kind = child.attribute("kind").as_string();
            std::string destination = child.attribute("destination").as_string();
            pending_.push_back([this, owner, kind, destination] {
                // Each relationship makes its destination scene through the storyboard while this
                // graph connects.
                relate(owner, kind, storyboard_->instantiateScene(destination));
            });
        } else if (element == "runtimeAttribute") {
            std::string keyPath = child.attribute("keyPath").as_string();
            Value value = parseValue(child);
            // The id is that of the element holding the runtime attribute, used only in a
            // refusal's message.
            std::string ownerId = node.attribute("id").as_string();
            // Runtime attributes are queued separately so they are set after every outlet and
            // action.
            runtimeAttributes_.push_back([owner, keyPath, value, ownerId] {
                checkValue(*owner, keyPath, value, ownerId);
                setValue(*owner, keyPath, value);
            });
        }
    }
}

void ObjectGraphBuilder::collectSegue(const pugi::xml_node& node, const ObjectRef& owner) {
    std::string kind = node.attribute("kind").as_string();
    std::string destination = node.attribute("destination").as_string();
    std::string style = node.attribute("modalPresentationStyle").as_string();
    // The event and kind are checked at once, so a bad segue throws during building.
    std::uint64_t events = parseEvent(node.attribute("event").as_string());
    if (kind != "push" && kind != "modal") {
        throw StoryboardError("Unknown segue kind '" + kind + "'");
    }
    pending_.push_back([this, owner, kind, destination, style, events] {
        auto control = std::dynamic_pointer_cast<Control>(owner);
        // sceneController_ is set only by buildScene, so a segue inside a nib or a prototype cell
        // throws when connecting.
        if (!control || !sceneController_) {
            throw StoryboardError("A segue must start at a control of a storyboard scene");
        }
        // Held weakly so the action does not keep the controller alive; once it is gone, a tap
        // does nothing.
        std::weak_ptr<ViewController> source = sceneController_;
        control->addAction(
            [source, kind, destination, style](Control&) {
                if (auto controller = source.lock()) {
                    performSegue(controller, kind, destination, style);
                }
            },
            events);
    });
}

void ObjectGraphBuilder::relate(const ObjectRef& owner, const std::string& kind,
                                const std::shared_ptr<ViewController>& destination) {
    // A root view controller replaces the navigation stack with that one controller, unanimated.
    if (kind == "rootViewController") {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(owner)) {
            navigation->setViewControllers({destination}, false);
            return;
        }
    } else if (kind == "viewControllers") {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(owner)) {
            // Each viewControllers relationship appends one tab, so tabs follow document order:
            // relationships to A, B and C give [A, B, C].
            auto controllers = tabs->viewControllers();
            controllers.push_back(destination);
            tabs->setViewControllers(controllers);
            return;
        }
    }
    // Any other kind, or a kind on the wrong class of owner, is refused.
    throw StoryboardError("A " + owner->className() + " cannot have the relationship '" + kind +
                          "'");
}

ObjectRef ObjectGraphBuilder::lookup(const std::string& id) const {
    // Ids come from views and scene controllers registered while building, the nib's owner, and
    // constraints whose steps have already run.
    auto it = objects_.find(id);
    if (it == objects_.end()) {
        throw StoryboardError("A connection points at the unknown object '" + id + "'");
    }
    return it->second;
}

std::shared_ptr<View> ObjectGraphBuilder::lookupView(const std::string& id) const {
    auto view = std::dynamic_pointer_cast<View>(lookup(id));
    if (!view) {
        throw StoryboardError("A constraint's item '" + id + "' is not a view");
    }
    return view;
}

void ObjectGraphBuilder::connect() {
    // Constraints come first so outlets may point at them, then connections, then runtime
    // attributes, and awakeFromNib last so each view wakes with its outlets and attributes already
    // set.
    for (const auto& step : constraints_) {
        step();
    }
    for (const auto& step : pending_) {
        step();
    }
    for (const auto& step : runtimeAttributes_) {
        step();
    }
    for (const auto& view : views_) {
        view->awakeFromNib();
    }
}

std::shared_ptr<ViewController> ObjectGraphBuilder::buildScene(const pugi::xml_node& scene) {
    const std::string sceneId = scene.attribute("id").as_string();
    // Only the scene's first controller child is built.
    auto node = scene.child("controller");
    if (!node) {
        throw StoryboardError("The scene '" + sceneId + "' has no controller");
    }
    // Set before connect because the queued segue steps read it.
    sceneController_ = buildController(node, sceneId);
    connect();
    return sceneController_;
}

ObjectRef ObjectGraphBuilder::buildPrototype(const pugi::xml_node& prototype,
                                             const char* fallbackClass) {
    ObjectRef cell = buildView(prototype, fallbackClass);
    if (cell) {
        // Set after building and before connect, through setValue, so a cell class without the key
        // is only reported.
        setValue(*cell, "reuseIdentifier",
                 std::string(prototype.attribute("reuseIdentifier").as_string()));
    }
    connect();
    return cell;
}

std::vector<ObjectRef> ObjectGraphBuilder::buildNib(const pugi::xml_node& nib,
                                                    const ObjectRef& owner) {
    // With no owner, a connection to "owner" throws when connecting.
    if (owner) {
        objects_["owner"] = owner;
    }
    std::vector<ObjectRef> topLevel;
    // Only view children are top-level objects, and those whose class declined to be made are left
    // out.
    for (const auto& node : nib.children("view")) {
        if (auto object = buildView(node)) {
            topLevel.push_back(object);
        }
    }
    connect();
    return topLevel;
}

}  // namespace uikit
