/*
 * Connects bar buttons to action methods by selector, and hears back from alerts and the sheet
 * through delegate callbacks. Each action records its name before doing its work, so a dismissal
 * entry follows the entry of the action that caused it.
 */
#include "TestViewController.h"

#include "TestAppLog.h"

#include <Foundation/NSURL.h>
#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UINavigationController.h>

QUORVANE_REGISTER_CLASS(TestViewController);

void TestViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    TestAppLog::record("viewDidLoad");
    setToolbarItemsAnimated({ make<UIBarButtonItem>("Alerts", UIBarButtonItemStyleDone, this, SEL(TestViewController, alerts)),
                                make<UIBarButtonItem>("Sheet", UIBarButtonItemStyleBordered, this, SEL(TestViewController, sheet)),
                                make<UIBarButtonItem>("Open", UIBarButtonItemStylePlain, this, SEL(TestViewController, open)) },
        true);
    navigationItem()->setLeftBarButtonItem(make<UIBarButtonItem>(UIBarButtonSystemItemRefresh, this, SEL(TestViewController, refresh)).get());
    navigationItem()->setRightBarButtonItem(make<UIBarButtonItem>("Tips", UIBarButtonItemStylePlain, this, SEL(TestViewController, tips)).get());
}

void TestViewController::viewDidUnload()
{
    TestAppLog::record("viewDidUnload");
}

void TestViewController::didReceiveMemoryWarning()
{
    TestAppLog::record("didReceiveMemoryWarning");
    UIViewController::didReceiveMemoryWarning();
}

void TestViewController::refresh()
{
    TestAppLog::record("refresh");
    // Refresh stays off until the next memory warning, as a benchmark run would keep it.
    navigationItem()->leftBarButtonItem()->setEnabled(false);
}

void TestViewController::tips()
{
    TestAppLog::record("tips");
    make<UIAlertView>("Tips", "Tap things.", this, "Okay", std::vector<std::string> {})->show();
}

void TestViewController::alerts()
{
    TestAppLog::record("alerts");
    make<UIAlertView>("First", "One of two", this, "OK", std::vector<std::string> { "Again" })->show();
    // No cancel title is passed here, so "Cancel" is an ordinary entry of the button list, unlike
    // "OK" above.
    make<UIAlertView>("Second", "Two of two", this, std::nullopt, std::vector<std::string> { "Cancel", "Download" })->show();
}

void TestViewController::sheet()
{
    TestAppLog::record("sheet");
    auto sheet = make<UIActionSheet>("Pick one:", this, std::nullopt, std::nullopt,
        std::vector<std::string> { "One", "Two", "Three", "Four", "Cancel" });
    // Neither a cancel nor a destructive title was passed, so the five titles take indexes 0 to 4,
    // and 4 marks "Cancel". Adding or removing a title means changing this number.
    sheet->setDestructiveButtonIndex(4);
    // Needs an enclosing navigation controller, which TestAppDelegate supplies at launch.
    sheet->showFromToolbar(navigationController()->toolbar());
}

void TestViewController::open()
{
    TestAppLog::record("open");
    // One "open" entry covers both requests, the web link first; the results of openURL are not
    // looked at.
    for (const char* link : { webLink, mailLink })
        UIApplication::sharedApplication()->openURL(NSURL::URLWithString(link).get());
}

void TestViewController::alertViewDidDismissWithButtonIndex(UIAlertView* alertView, int buttonIndex)
{
    // A missing title is logged as empty quotes. Dismissing the first alert with index 0 gives
    // "alert 'First' dismissed with button 0".
    TestAppLog::record("alert '" + alertView->title().value_or("") + "' dismissed with button " + std::to_string(buttonIndex));
}

void TestViewController::actionSheetDidDismissWithButtonIndex(UIActionSheet*, int buttonIndex)
{
    TestAppLog::record("sheet dismissed with button " + std::to_string(buttonIndex));
}
