// A modal message: a title, a message and buttons in a box over the dimmed screen. Alerts show
// one at a time; one shown while another is up waits its turn. The runtime keeps an alert alive
// from show until it has gone; a tap on a button dismisses it, and the delegate hears which
// button once the alert has left the screen.
#pragma once

#include <UIKit/UIAlertViewDelegate.h>
#include <UIKit/UIModalPanel.h>

class UIAlertView : public UIModalPanel {
public:
    // The cancel button, if any, has index 0; the other buttons follow in order. The delegate is
    // not retained.
    UIAlertView(std::optional<std::string> title, std::optional<std::string> message, UIAlertViewDelegate* delegate,
                std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    UIAlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UIAlertViewDelegate* delegate) { delegate_ = delegate; }
    // -1 without a cancel button.
    int cancelButtonIndex() const { return cancelButtonIndex_; }

    // Shows the alert now, or after the alerts already waiting.
    void show();
    // Also takes a waiting alert out of the queue (its delegate hears nothing).
    void dismissWithClickedButtonIndexAnimated(int buttonIndex, bool animated);

    // The alert on screen, or none; and how many wait behind it (for tests).
    static UIAlertView* visibleAlert();
    static size_t waitingAlertCount();
    // Every alert shown and not yet gone: the one on screen first, then those waiting, in order.
    static std::vector<UIAlertView*> shownAlerts();

    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

    static constexpr CGFloat width = 284;

private:
    void present();
    void layOut();
    void didDismissWithButtonIndex(int buttonIndex) override;

    std::optional<std::string> title_;
    std::optional<std::string> message_;
    UIAlertViewDelegate* delegate_;
    int cancelButtonIndex_ { -1 };
    Ref<UILabel> titleLabel_;
    Ref<UILabel> messageLabel_;
};
