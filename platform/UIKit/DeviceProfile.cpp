/*
 * Keeps the device profiles in one static table, built on first use, and hands out references and
 * pointers into it that stay valid while the program runs.
 */
#include <UIKit/DeviceProfile.h>

const std::vector<DeviceProfile>& DeviceProfile::all()
{
    static const std::vector<DeviceProfile> profiles {
        { "phone", "iPhone", { 320, 480 }, UIUserInterfaceIdiomPhone, true },
        { "pad", "iPad", { 768, 1024 }, UIUserInterfaceIdiomPad, true },
        { "phone-no-idiom", "iPhone", { 320, 480 }, UIUserInterfaceIdiomPhone, false },
    };
    return profiles;
}

const DeviceProfile& DeviceProfile::phone()
{
    // Depends on the table's order, as do pad and phoneWithoutIdiom: a new row belongs at the end.
    return all()[0];
}

const DeviceProfile& DeviceProfile::pad()
{
    return all()[1];
}

const DeviceProfile& DeviceProfile::phoneWithoutIdiom()
{
    return all()[2];
}

const DeviceProfile* DeviceProfile::named(std::string_view name)
{
    for (const DeviceProfile& profile : all()) {
        if (profile.name == name)
            return &profile;
    }
    return nullptr;
}
