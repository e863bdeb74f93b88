// The test application's one screen: Refresh and Tips on the navigation bar; Alerts, Sheet and
// Open in the toolbar. Alerts shows two alerts at once (the second waits), Sheet an action sheet
// whose last button is the destructive one, Open asks the system to open an http link and a
// mail link. It logs what it is told.
#pragma once

#include <UIKit/UIActionSheet.h>
#include <UIKit/UIAlertView.h>
#include <UIKit/UIViewController.h>

class TestViewController : public UIViewController, public UIAlertViewDelegate, public UIActionSheetDelegate {
public:
    void viewDidLoad() override;
    void viewDidUnload() override;
    void didReceiveMemoryWarning() override;

    void refresh();
    void tips();
    void alerts();
    void sheet();
    void open();

    void alertViewDidDismissWithButtonIndex(UIAlertView* alertView, int buttonIndex) override;
    void actionSheetDidDismissWithButtonIndex(UIActionSheet* actionSheet, int buttonIndex) override;

    // The links Open asks for.
    static constexpr const char* webLink = "http://127.0.0.1:9/quorvane-test-app";
    static constexpr const char* mailLink = "mailto:maker@example.com";
};
