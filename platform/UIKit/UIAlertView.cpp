/*
 * Queues alerts so that one shows at a time, and lays each out just before it appears. show
 * appends to one process-wide queue and presents at once only if the alert is alone there;
 * didDismissWithButtonIndex takes the finished alert out, tells the delegate and then presents the
 * next. The front of the queue is thus the alert on screen, except in the gap between one leaving
 * and the next being presented.
 */
#include <UIKit/UIAlertView.h>

#include <UIKit/ChromeDrawing.h>
#include <UIKit/UIGraphics.h>
#include <UIKit/UIScreen.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// The alert on screen first, then those waiting. Holding them keeps them alive until they have gone.
std::deque<Ref<UIAlertView>>& alertQueue()
{
    // Allocated once and never deleted, so no alert is released by static destruction at exit.
    static auto* queue = new std::deque<Ref<UIAlertView>>;
    return *queue;
}

constexpr CGFloat padding = 16;
constexpr CGFloat buttonMargin = 11;
constexpr CGFloat buttonHeight = 43;
constexpr CGFloat buttonGap = 8;
constexpr CGFloat textGap = 8;

}

UIAlertView::UIAlertView(std::optional<std::string> title, std::optional<std::string> message, UIAlertViewDelegate* delegate,
                         std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title))
    , message_(std::move(message))
    , delegate_(delegate)
{
    // Added before the others so that it gets the first index; without it the index stays -1 and
    // the others start at 0.
    if (cancelButtonTitle)
        cancelButtonIndex_ = addButtonWithTitle(std::move(*cancelButtonTitle));
    for (std::string& other : otherButtonTitles)
        addButtonWithTitle(std::move(other));
}

UIAlertView* UIAlertView::visibleAlert()
{
    auto& queue = alertQueue();
    return !queue.empty() && queue.front()->isVisible() ? queue.front().get() : nullptr;
}

size_t UIAlertView::waitingAlertCount()
{
    // While a dismissed alert's delegate is being called, the next alert is at the front but not
    // yet visible, so with two left this answers 2, not 1.
    return alertQueue().size() - (visibleAlert() ? 1 : 0);
}

std::vector<UIAlertView*> UIAlertView::shownAlerts()
{
    std::vector<UIAlertView*> alerts;
    for (const Ref<UIAlertView>& alert : alertQueue())
        alerts.push_back(alert.get());
    return alerts;
}

void UIAlertView::show()
{
    auto& queue = alertQueue();
    // An alert already on screen or waiting keeps its place; a second show adds nothing.
    if (std::find(queue.begin(), queue.end(), Ref<UIAlertView>(this)) != queue.end())
        return;
    queue.push_back(this);
    if (queue.size() == 1)
        present();
}

void UIAlertView::present()
{
    layOut();
    presentInWindow();
}

void UIAlertView::layOut()
{
    // Every presentation lays out afresh, so labels from an earlier showing must go first. Both
    // are null the first time.
    for (const Ref<UILabel>& label : { titleLabel_, messageLabel_ }) {
        if (label)
            label->removeFromSuperview();
    }
    CGFloat inner = width - 2 * padding;
    CGFloat y = padding;
    titleLabel_ = makeLabel(title_, UIFont::boldSystemFontOfSize(18).get(), UIColor::whiteColor().get());
    messageLabel_ = makeLabel(message_, UIFont::systemFontOfSize(16).get(), UIColor::whiteColor().get());
    for (UILabel* label : { titleLabel_.get(), messageLabel_.get() }) {
        if (!label->text())
            continue;
        CGFloat height = std::ceil(label->sizeThatFits(CGSizeMake(inner, 0)).height);
        label->setFrame(CGRectMake(padding, y, inner, height));
        addSubview(label);
        y += height + textGap;
    }
    // Each text already leaves 8 below it, so this makes 16 between the last text and the buttons.
    y += textGap;

    makeButtons([this](int index) {
        return index == cancelButtonIndex_ ? UIColor::colorWithRedGreenBlueAlpha(0.2f, 0.25f, 0.42f, 1)
                                           : UIColor::colorWithRedGreenBlueAlpha(0.45f, 0.5f, 0.66f, 1);
    }, 17);
    // Two buttons share a row, the cancel button on the left; more stand one above the other,
    // the cancel button last.
    std::vector<int> order;
    // Only the places change, not the indices the delegate hears. With cancel at 0, two buttons
    // stand 0, 1 from the left; three stand 1, 2, 0 from the top.
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (index != cancelButtonIndex_)
            order.push_back(index);
    }
    bool sideBySide = numberOfButtons() == 2;
    if (cancelButtonIndex_ >= 0)
        order.insert(sideBySide ? order.begin() : order.end(), cancelButtonIndex_);
    CGFloat rowWidth = width - 2 * buttonMargin;
    // The row is 284 - 22 = 262 wide, so two buttons get (262 - 8) / 2 = 127 each, at x 11 and
    // 146.
    CGFloat buttonWidth = sideBySide ? (rowWidth - buttonGap) / 2 : rowWidth;
    for (size_t place = 0; place < order.size(); ++place) {
        CGFloat x = buttonMargin + (sideBySide ? static_cast<CGFloat>(place) * (buttonWidth + buttonGap) : 0);
        buttons()[static_cast<size_t>(order[place])]->setFrame(CGRectMake(x, y, buttonWidth, buttonHeight));
        // Buttons in a shared row keep the same y, which moves on only after the last of them.
        if (!sideBySide || place + 1 == order.size())
            y += buttonHeight + buttonGap;
    }
    // Trades the gap after the last button for the bottom padding.
    CGFloat height = y - buttonGap + padding;
    CGRect screen = UIScreen::mainScreen()->bounds();
    setFrame(CGRectMake(std::round((screen.size.width - width) / 2), std::round((screen.size.height - height) / 2), width, height));
}

void UIAlertView::dismissWithClickedButtonIndexAnimated(int buttonIndex, bool animated)
{
    // A visible alert leaves the queue later, in didDismissWithButtonIndex. A waiting one was
    // never presented, so it only has to be taken out of the queue.
    if (isVisible()) {
        UIModalPanel::dismissWithClickedButtonIndexAnimated(buttonIndex, animated);
        return;
    }
    auto& queue = alertQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), Ref<UIAlertView>(this)), queue.end());
}

void UIAlertView::didDismissWithButtonIndex(int buttonIndex)
{
    // The queue may hold the last reference, and erasing that would destroy the alert before its
    // delegate is called.
    Ref<UIAlertView> keep(this);
    auto& queue = alertQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), keep), queue.end());
    if (delegate_)
        delegate_->alertViewDidDismissWithButtonIndex(this, buttonIndex);
    // The delegate may have shown another alert. If the queue was empty, show has presented that
    // one already, and the visibility check keeps it from being presented twice.
    if (!queue.empty() && !queue.front()->isVisible())
        queue.front()->present();
}

void UIAlertView::drawRect(CGRect)
{
    ChromeDrawing::drawPanel(UIGraphicsGetCurrentContext(), bounds(), UIColor::colorWithRedGreenBlueAlpha(0.05f, 0.11f, 0.3f, 0.9f).get(), 10);
}

void UIAlertView::dumpProperties(UIViewDumpProperties& properties) const
{
    UIView::dumpProperties(properties);
    if (title_)
        properties.text = *title_;
    if (message_)
        properties.extra["message"] = *message_;
}
