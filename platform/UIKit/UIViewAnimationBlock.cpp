/*
 * Keeps a stack of open animation blocks and turns each one into layer animations when it is
 * committed. begin() pushes a block, recordChange() collects the starting values, and commit()
 * pops the block and starts it, reading the end values from the layers only then. Animations
 * started together share one AnimationRun, which counts them down and then calls the did-stop
 * selector. The stack and the enabled flag are static and unlocked, so begin and commit must pair
 * up on the main thread.
 */
#include <UIKit/UIViewAnimationBlock.h>

#include <QuartzCore/CABasicAnimation.h>
#include <QuartzCore/CATransition.h>

#include <Foundation/RunLoop.h>

#include <algorithm>

namespace {

// Main thread only, as all view work is.
std::vector<std::unique_ptr<UIViewAnimationBlock>>& openBlocks()
{
    static std::vector<std::unique_ptr<UIViewAnimationBlock>> blocks;
    return blocks;
}

// The animations a committed block started: when the last one leaves its layer the delegate
// hears the did-stop selector, with the block's context.
class AnimationRun : public NSObject {
public:
    AnimationRun(NSObject* delegate, std::optional<Selector> didStop, NSObject* context)
        : delegate_(delegate)
        , didStop_(std::move(didStop))
        , context_(context)
    {
    }
    void add(CAAnimation* animation)
    {
        // The completion holds a Ref to the run, which keeps it alive after start() has dropped
        // its own. The completion's flag is ignored, so an animation counts as ended however it
        // ended.
        ++outstanding_;
        animation->setCompletion([run = Ref<AnimationRun>(this)](bool) { run->ended(); });
    }
    // A block that animated nothing still stops, in a later turn.
    void finishIfEmpty()
    {
        if (outstanding_ == 0)
            scheduleStop();
    }

private:
    void ended()
    {
        if (--outstanding_ == 0)
            scheduleStop();
    }
    // The delegate hears it in a later turn: an animation can end inside another block's commit
    // (superseded), where a delegate starting new animations would disturb that commit.
    void scheduleStop()
    {
        RunLoop::main().schedule(0, [run = Ref<AnimationRun>(this)] { run->stop(); });
    }
    void stop()
    {
        if (didStop_ && delegate_)
            didStop_->invoke(delegate_.get(), context_.get());
    }

    // From commit on the delegate is held here; the block itself keeps only a plain pointer, so
    // the delegate has to be alive until commit.
    Ref<NSObject> delegate_;
    std::optional<Selector> didStop_;
    Ref<NSObject> context_;
    int outstanding_ { 0 };
};

}

bool& UIViewAnimationBlock::animationsEnabled()
{
    static bool enabled = true;
    return enabled;
}

UIViewAnimationBlock* UIViewAnimationBlock::current()
{
    auto& blocks = openBlocks();
    // Disabling animations hides the open blocks without closing them: begin and commit still push
    // and pop, so the pairing survives a switch in the middle of a block.
    if (blocks.empty() || !animationsEnabled())
        return nullptr;
    return blocks.back().get();
}

void UIViewAnimationBlock::begin(const std::optional<std::string>& name, NSObject* context)
{
    auto& blocks = openBlocks();
    auto block = std::make_unique<UIViewAnimationBlock>();
    if (!blocks.empty()) {
        // An inner block starts with the settings of the block around it.
        const UIViewAnimationBlock& outer = *blocks.back();
        // Only these three are inherited. The delegate, selectors and transition start out unset
        // in an inner block.
        block->duration_ = outer.duration_;
        block->delay_ = outer.delay_;
        block->curve_ = outer.curve_;
    }
    block->name_ = name;
    block->context_ = context;
    blocks.push_back(std::move(block));
}

void UIViewAnimationBlock::commit()
{
    auto& blocks = openBlocks();
    if (blocks.empty())
        return;
    // Taken off the stack before it starts, so current() no longer returns this block while its
    // animations are being added.
    std::unique_ptr<UIViewAnimationBlock> block = std::move(blocks.back());
    blocks.pop_back();
    block->start();
}

void UIViewAnimationBlock::setTransition(UIViewAnimationTransition transition, UIView* view)
{
    transition_ = transition;
    transitionView_ = view;
}

void UIViewAnimationBlock::recordChange(CALayer* layer, const std::string& key, CAAnimationValue shown)
{
    // If the screen shows alpha 1 and the block sets 0.5 and then 0, only the 1 is recorded;
    // start() later reads 0 from the layer, giving one animation from 1 to 0.
    bool known = std::any_of(changes_.begin(), changes_.end(),
                             [&](const Change& change) { return change.layer.get() == layer && change.key == key; });
    if (!known)
        changes_.push_back({ layer, key, std::move(shown) });
}

CAMediaTimingFunction UIViewAnimationBlock::timing() const
{
    switch (curve_) {
    case UIViewAnimationCurveEaseIn:
        return CAMediaTimingFunction::easeIn();
    case UIViewAnimationCurveEaseOut:
        return CAMediaTimingFunction::easeOut();
    case UIViewAnimationCurveLinear:
        return CAMediaTimingFunction::linear();
    case UIViewAnimationCurveEaseInOut:
        break;
    }
    return CAMediaTimingFunction::easeInEaseOut();
}

void UIViewAnimationBlock::start()
{
    // Read once, so that all animations of the block begin together: at time 10 with a delay of
    // 0.5, each begins at 10.5.
    double begin = RunLoop::main().now() + delay_;
    auto run = make<AnimationRun>(delegate_, didStop_, context_.get());
    auto configure = [&](CAAnimation* animation) {
        animation->setBeginTime(begin);
        animation->setDuration(duration_);
        animation->setTimingFunction(timing());
        animation->setName(name_);
        run->add(animation);
    };
    for (Change& change : changes_) {
        auto animation = CABasicAnimation::animationWithKeyPath(change.key, change.from, change.layer->valueForKey(change.key));
        configure(animation.get());
        change.layer->addAnimationForKey(animation.get(), change.key);
    }
    // Only the two flips add a transition. A block with just a curl adds no animation and reaches
    // its did-stop through finishIfEmpty().
    bool flips = transition_ == UIViewAnimationTransitionFlipFromLeft || transition_ == UIViewAnimationTransitionFlipFromRight;
    if (transitionView_ && flips) {
        auto transition = make<CATransition>();
        configure(transition.get());
        transitionView_->layer()->addAnimationForKey(transition.get(), kCATransition);
    }
    if (willStart_ && delegate_) {
        // The lambda takes its own copies and a Ref to the delegate because the block is destroyed
        // when commit() returns, before this runs.
        RunLoop::main().schedule(delay_, [delegate = Ref<NSObject>(delegate_), selector = *willStart_, context = context_] {
            selector.invoke(delegate.get(), context.get());
        });
    }
    // Has to follow every add(): earlier, a count of zero would only mean that nothing had been
    // added yet.
    run->finishIfEmpty();
}
