#pragma once
// Components in creation order, as the frame's loops visit them. Taking one out leaves a hole
// (constant time, and the order of the others stays); holes are closed in bulk once they are many,
// when no loop is running.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class ComponentList {
  public:
    // `pos` is the member of Component that holds its place in this list.
    explicit ComponentList(uint32_t Component::*pos) : pos_(pos) {}

    void add(Component& c) {
        c.*pos_ = static_cast<uint32_t>(items_.size());
        items_.push_back(&c);
    }
    void remove(Component& c) {
        items_[c.*pos_] = nullptr;
        ++holes_;
    }
    // Entries may be null (holes); the list may grow while it is visited by index.
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }

    void compact() {
        if (holes_ == 0 || holes_ * 2 < items_.size()) return;
        size_t out = 0;
        for (Component* c : items_)
            if (c) {
                c->*pos_ = static_cast<uint32_t>(out);
                items_[out++] = c;
            }
        items_.resize(out);
        holes_ = 0;
    }
    void clear() {
        items_.clear();
        holes_ = 0;
    }

  private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
    uint32_t Component::*pos_;
};

}  // namespace eng
