// The hardware the runtime acts as: screen size in points, model name and interface idiom.
// Chosen once at launch (--device); the phone is the default.
#pragma once

#include <CoreGraphics/CGGeometry.h>

#include <string>
#include <string_view>
#include <vector>

enum UIUserInterfaceIdiom : int {
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
};

struct DeviceProfile {
    std::string name;
    std::string model;
    CGSize screenSize;
    UIUserInterfaceIdiom idiom;
    // Systems before the idiom query existed: the device does not answer userInterfaceIdiom.
    bool answersIdiomQuery;

    static const DeviceProfile& phone();
    static const DeviceProfile& pad();
    static const DeviceProfile& phoneWithoutIdiom();
    // Every profile, the default first.
    static const std::vector<DeviceProfile>& all();
    // The profile of a --device name, or none.
    static const DeviceProfile* named(std::string_view name);
};
