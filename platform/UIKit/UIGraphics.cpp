/*
 * Keeps a stack of drawing contexts so that nested drawing restores the outer context when it
 * pops. Pushes and pops must pair up; a pop on an empty stack does nothing.
 */
#include <UIKit/UIGraphics.h>

#include <Foundation/Ref.h>

#include <vector>

namespace {

// Drawing happens on the main thread only.
std::vector<Ref<CGContext>>& contextStack()
{
    static std::vector<Ref<CGContext>> stack;
    return stack;
}

}

CGContextRef UIGraphicsGetCurrentContext()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back().get();
}

void UIGraphicsPushContext(CGContextRef context)
{
    contextStack().emplace_back(context);
}

void UIGraphicsPopContext()
{
    if (!contextStack().empty())
        contextStack().pop_back();
}
