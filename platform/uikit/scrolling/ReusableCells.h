#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coregraphics/Geometry.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/IndexPath.h"
#include "foundation/objects/InternalInconsistencyException.h"
#include "uikit/views/View.h"
#include "uikit/views/ViewArchive.h"

namespace uikit {

// The cells of a table or a collection view: how to make one for each reuse identifier (a
// nib, which is also how a storyboard's prototype cells arrive, or a class), the cells on
// show by index path, and the cells that left the screen, queued for reuse. Cell is the
// view's cell class; it has reuseIdentifier(), setReuseIdentifier() and prepareForReuse().
template <class Cell>
class ReusableCells {
  public:
    using Obtain = std::function<std::shared_ptr<Cell>(const foundation::IndexPath&)>;

    // `cellClassName` is the registered name of Cell, for the messages.
    explicit ReusableCells(std::string cellClassName) : cellClassName_(std::move(cellClassName)) {}

    // A later registration for the identifier replaces the earlier one.
    void registerNib(std::shared_ptr<ViewArchive> nib, const std::string& identifier) {
        registrations_[identifier] = Registration{std::move(nib), {}};
    }
    // Throws InternalInconsistencyException unless the class is registered and is Cell.
    void registerClass(const std::string& className, const std::string& identifier) {
        auto& registry = foundation::ClassRegistry::shared();
        if (registry.find(className) == nullptr ||
            !registry.isSubclass(className, cellClassName_)) {
            throw foundation::InternalInconsistencyException(
                "the class " + className + " registered for identifier (" + identifier +
                ") must be a registered subclass of " + cellClassName_);
        }
        registrations_[identifier] = Registration{nullptr, className};
    }

    // A queued cell, prepared for reuse, else a new one made as registered; null when the
    // identifier has neither.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        if (auto queue = queues_.find(identifier);
            queue != queues_.end() && !queue->second.empty()) {
            std::shared_ptr<Cell> cell = std::move(queue->second.back());
            queue->second.pop_back();
            cell->prepareForReuse();
            return cell;
        }
        auto registration = registrations_.find(identifier);
        if (registration == registrations_.end()) {
            return nullptr;
        }
        std::shared_ptr<Cell> cell = registration->second.nib
                                         ? fromNib(*registration->second.nib, identifier)
                                         : fromClass(registration->second.className);
        cell->setReuseIdentifier(identifier);
        return cell;
    }

    // Shows in `host` exactly the cells of `wanted`, at their frames. Cells no longer wanted
    // leave first, into the queue, so that the new ones that `obtain` asks for may reuse them.
    void show(View& host, const std::map<foundation::IndexPath, coregraphics::Rect>& wanted,
              const Obtain& obtain) {
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (wanted.contains(it->first)) {
                ++it;
            } else {
                enqueue(it->second);
                it = visible_.erase(it);
            }
        }
        for (const auto& [indexPath, frame] : wanted) {
            auto it = visible_.find(indexPath);
            if (it == visible_.end()) {
                std::shared_ptr<Cell> cell = obtain(indexPath);
                host.addSubview(cell);
                it = visible_.emplace(indexPath, std::move(cell)).first;
            }
            it->second->setFrame(frame);
        }
    }

    // Takes every cell on show into the queue.
    void enqueueVisible() {
        for (auto& [indexPath, cell] : visible_) {
            enqueue(cell);
        }
        visible_.clear();
    }

    const std::map<foundation::IndexPath, std::shared_ptr<Cell>>& visible() const {
        return visible_;
    }
    // The cells on show and their index paths, each in index path order.
    std::vector<std::shared_ptr<Cell>> visibleCells() const {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& [indexPath, cell] : visible_) {
            cells.push_back(cell);
        }
        return cells;
    }
    std::vector<foundation::IndexPath> visibleIndexPaths() const {
        std::vector<foundation::IndexPath> indexPaths;
        for (const auto& [indexPath, cell] : visible_) {
            indexPaths.push_back(indexPath);
        }
        return indexPaths;
    }
    std::shared_ptr<Cell> visibleCell(const foundation::IndexPath& indexPath) const {
        auto it = visible_.find(indexPath);
        return it == visible_.end() ? nullptr : it->second;
    }

  private:
    struct Registration {
        std::shared_ptr<ViewArchive> nib;
        std::string className;
    };

    // A cell without a reuse identifier cannot be handed out again, so it is let go.
    void enqueue(const std::shared_ptr<Cell>& cell) {
        cell->removeFromSuperview();
        if (!cell->reuseIdentifier().empty()) {
            queues_[cell->reuseIdentifier()].push_back(cell);
        }
    }

    std::shared_ptr<Cell> fromNib(ViewArchive& nib, const std::string& identifier) const {
        auto objects = nib.instantiate();
        auto cell = objects.size() == 1 ? std::dynamic_pointer_cast<Cell>(objects[0]) : nullptr;
        if (!cell) {
            throw foundation::InternalInconsistencyException(
                "invalid nib registered for identifier (" + identifier +
                ") - nib must contain exactly one top level object which must be a " +
                cellClassName_ + " instance");
        }
        if (!cell->reuseIdentifier().empty() && cell->reuseIdentifier() != identifier) {
            throw foundation::InternalInconsistencyException(
                "the reuse identifier of the cell in the nib (" + cell->reuseIdentifier() +
                ") does not match the identifier used to register the nib (" + identifier + ")");
        }
        return cell;
    }

    std::shared_ptr<Cell> fromClass(const std::string& className) const {
        auto cell = std::dynamic_pointer_cast<Cell>(
            foundation::ClassRegistry::shared().instantiate(className));
        if (!cell) {
            throw foundation::InternalInconsistencyException("the class " + className +
                                                             " cannot make a " + cellClassName_);
        }
        return cell;
    }

    std::string cellClassName_;
    std::map<std::string, Registration> registrations_;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> queues_;
    std::map<foundation::IndexPath, std::shared_ptr<Cell>> visible_;
};

}  // namespace uikit
