#include "platform/core/Drawing.h"

#include "platform/core/Engine.h"

namespace eng {

namespace {
struct DrawingState {
    explicit DrawingState(Engine&) {}
    bool nothing = false;
};
}  // namespace

bool nothingDraws(const Engine& e) {
    const DrawingState* s = e.findService<DrawingState>();
    return s && s->nothing;
}

void setNothingDraws(Engine& e, bool nothing) {
    e.service<DrawingState>().nothing = nothing;
}

}  // namespace eng
