/*
 * Runs a panel from its buttons to its dismissal. makeButtons turns the stored titles into
 * buttons, presentInWindow puts the panel in a new window, and a tap or a direct call goes through
 * dismissWithClickedButtonIndexAnimated to dismissed, which tells the subclass. A button's place
 * in buttons_ is its index, so it follows the order of the titles.
 */
#include <UIKit/UIModalPanel.h>

#include <algorithm>

UIModalPanel::UIModalPanel()
{
    setOpaque(false);
}

int UIModalPanel::addButtonWithTitle(std::string title)
{
    buttonTitles_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

std::optional<std::string> UIModalPanel::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons())
        return std::nullopt;
    return buttonTitles_[static_cast<size_t>(index)];
}

void UIModalPanel::makeButtons(const std::function<Ref<UIColor>(int index)>& colorOf, CGFloat fontSize)
{
    // Buttons of an earlier call leave the view first, so that calling again doesn't double them.
    for (const Ref<UIModalButton>& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    for (int index = 0; index < numberOfButtons(); ++index) {
        auto button = make<UIModalButton>(buttonTitles_[static_cast<size_t>(index)], colorOf(index).get(), fontSize);
        button->addTargetActionForControlEvents(this, SEL(UIModalPanel, buttonTapped), UIControlEventTouchUpInside);
        addSubview(button.get());
        buttons_.push_back(button);
    }
}

Ref<UILabel> UIModalPanel::makeLabel(const std::optional<std::string>& text, UIFont* font, UIColor* color)
{
    auto label = make<UILabel>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(UITextAlignmentCenter);
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeWordWrap);
    label->setBackgroundColor(UIColor::clearColor().get());
    label->setOpaque(false);
    return label;
}

void UIModalPanel::presentInWindow(const std::function<void()>& alongside)
{
    visible_ = true;
    window_ = make<UIModalWindow>();
    window_->present(this, alongside);
}

void UIModalPanel::buttonTapped(UIModalButton* button)
{
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const Ref<UIModalButton>& shown) { return shown.get() == button; });
    if (found != buttons_.end())
        dismissWithClickedButtonIndexAnimated(static_cast<int>(found - buttons_.begin()), true);
}

void UIModalPanel::dismissWithClickedButtonIndexAnimated(int buttonIndex, bool animated)
{
    // While a fade is running, a second tap or call is dropped, so the subclass hears of one
    // dismissal only.
    if (!visible_ || dismissing_)
        return;
    dismissing_ = true;
    // The callback holds a reference, so the panel lives until the fade has ended even if its
    // owner lets it go.
    Ref<UIModalPanel> keep(this);
    auto done = [keep, buttonIndex] { keep->dismissed(buttonIndex); };
    if (animated)
        window_->dismiss(done, [this] { dismissalAnimations(); });
    else
        done();
}

void UIModalPanel::dismissed(int buttonIndex)
{
    Ref<UIModalPanel> keep(this);
    removeFromSuperview();
    window_->setHidden(true);
    window_ = nullptr;
    visible_ = false;
    dismissing_ = false;
    // Comes last, with the window gone and both flags cleared, so the subclass can present the
    // panel again from here.
    didDismissWithButtonIndex(buttonIndex);
}
