// What an action sheet tells its delegate. The operation is optional; the default does nothing.
#pragma once

class UIActionSheet;

class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    // After the sheet has left the screen, with the index of the button that dismissed it.
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet*, int buttonIndex) { (void)buttonIndex; }
};
