// The app's compiled-in configuration: addresses, identifiers and the other-app links.
// What deployments and tests change without rebuilding is read at launch (see `quorvane --help`).
#pragma once

#include <cstdlib>
#include <string>

namespace AppSettings {

// The promotion list on the maker's web host. The host is a placeholder that never resolves;
// QUORVANE_PROMOTION_LIST_URL (a full URL) points the app at a real list.
inline constexpr const char* promotionListURL = "http://promotions.quorvane.invalid/WJPromo.plist";
inline constexpr const char* promotionListURLVariable = "QUORVANE_PROMOTION_LIST_URL";

// The promotion list's address for this launch: the environment's override when it is set and not
// empty, the compiled-in address otherwise.
inline std::string promotionListAddress()
{
    const char* configured = std::getenv(promotionListURLVariable);
    return configured && *configured ? configured : promotionListURL;
}

// The ad network's publisher identifier: 16 hexadecimal characters.
inline constexpr const char* adPublisherIdentifier = "a1b2c3d4e5f60718";

struct OtherAppEntry {
    const char* title;
    const char* link;
};

// The maker's other apps, in the order of the "Other Apps" sheet.
inline constexpr OtherAppEntry OtherAppEntries[4] = {
    { "Bench Pro", "https://quorvane.example/apps/bench-pro" },
    { "Lap Timer", "https://quorvane.example/apps/lap-timer" },
    { "Boost", "https://quorvane.example/apps/boost" },
    { "Pocket Level", "https://quorvane.example/apps/pocket-level" },
};

}
