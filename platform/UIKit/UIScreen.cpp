#include <UIKit/UIScreen.h>

UIScreen* UIScreen::mainScreen()
{
    static UIScreen* screen = new UIScreen; // lives for the process
    return screen;
}
