// What alerts and action sheets share: buttons with titles by index, showing in a modal window
// of their own, and dismissal by a tap on a button, after which the subclass tells its delegate.
#pragma once

#include <UIKit/UILabel.h>
#include <UIKit/UIModalButton.h>
#include <UIKit/UIModalWindow.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UIModalPanel : public UIView {
public:
    // Answers the new button's index.
    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // None for an index that names no button.
    std::optional<std::string> buttonTitleAtIndex(int index) const;

    bool isVisible() const { return visible_; }
    // Takes the panel off the screen as a tap on the button does.
    void dismissWithClickedButtonIndexAnimated(int buttonIndex, bool animated);
    // The buttons on screen, by index.
    const std::vector<Ref<UIModalButton>>& buttons() const { return buttons_; }

protected:
    UIModalPanel();

    // Makes the panel's buttons, one per title, coloured by index; the subclass places them.
    void makeButtons(const std::function<Ref<UIColor>(int index)>& colorOf, CGFloat fontSize);
    // A centred, wrapping label for the panel's texts.
    static Ref<UILabel> makeLabel(const std::optional<std::string>& text, UIFont* font, UIColor* color);
    // Shows the panel in a new modal window; changes `alongside` makes animate with its fade-in.
    void presentInWindow(const std::function<void()>& alongside = nullptr);
    // Changes made while the window fades out.
    virtual void dismissalAnimations() { }
    // The panel has left the screen.
    virtual void didDismissWithButtonIndex(int buttonIndex) = 0;

    std::vector<std::string> buttonTitles_;

private:
    void buttonTapped(UIModalButton* button);
    void dismissed(int buttonIndex);

    bool visible_ { false };
    bool dismissing_ { false };
    Ref<UIModalWindow> window_;
    std::vector<Ref<UIModalButton>> buttons_;
};
