// What an alert tells its delegate. The operation is optional; the default does nothing.
#pragma once

class UIAlertView;

class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    // After the alert has left the screen, with the index of the button that dismissed it.
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView*, int buttonIndex) { (void)buttonIndex; }
};
