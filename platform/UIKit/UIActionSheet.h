// A choice of actions that slides up from the bottom of the screen over the dimmed application:
// a title and a column of buttons, the destructive one in red. The runtime keeps a sheet alive
// while it shows; a tap on a button dismisses it, and the delegate hears which button once the
// sheet has gone.
#pragma once

#include <UIKit/UIActionSheetDelegate.h>
#include <UIKit/UIModalPanel.h>

class UIToolbar;

class UIActionSheet : public UIModalPanel {
public:
    // Indices: the destructive button first (if any), then the other buttons in order, then the
    // cancel button (if any). The delegate is not retained.
    UIActionSheet(std::optional<std::string> title, UIActionSheetDelegate* delegate, std::optional<std::string> cancelButtonTitle,
                  std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles);

    const std::optional<std::string>& title() const { return title_; }
    UIActionSheetDelegate* delegate() const { return delegate_; }
    void setDelegate(UIActionSheetDelegate* delegate) { delegate_ = delegate; }

    // -1 when there is none. Any button may be made the destructive or the cancel one.
    int destructiveButtonIndex() const { return destructiveButtonIndex_; }
    void setDestructiveButtonIndex(int index) { destructiveButtonIndex_ = index; }
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int index) { cancelButtonIndex_ = index; }

    // Slides the sheet up over the screen the toolbar is on.
    void showFromToolbar(UIToolbar* toolbar);
    // The sheets on screen, oldest first (for tests).
    static std::vector<UIActionSheet*> visibleSheets();

    void dumpProperties(UIViewDumpProperties& properties) const override;

private:
    void layOut();
    void dismissalAnimations() override;
    void didDismissWithButtonIndex(int buttonIndex) override;

    std::optional<std::string> title_;
    UIActionSheetDelegate* delegate_;
    int destructiveButtonIndex_ { -1 };
    int cancelButtonIndex_ { -1 };
    Ref<UILabel> titleLabel_;
};
