// A second process for the user-defaults tests: it sets, reads or keeps writing defaults in a
// file of the test's choosing, as a later launch of the app (or one killed mid-write) would.
//
//   DefaultsWriter PATH set KEY       sets KEY to YES
//   DefaultsWriter PATH get KEY       prints 1 or 0
//   DefaultsWriter PATH loop FD       sets key-0, key-1, ... for ever, writing each finished
//                                     index to FD as 4 bytes
#include <Foundation/NSUserDefaults.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    NSUserDefaults::setStoragePath(argv[1]);
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    std::string command = argv[2];
    if (command == "set") {
        defaults->setBoolForKey(true, argv[3]);
        return 0;
    }
    if (command == "get") {
        std::printf("%d\n", defaults->boolForKey(argv[3]) ? 1 : 0);
        return 0;
    }
    if (command == "loop") {
        int fd = std::atoi(argv[3]);
        // Padding makes each save long enough that a kill often lands in the middle of one.
        defaults->setObjectForKey(PropertyList(std::string(64 * 1024, 'p')), "padding");
        for (uint32_t i = 0;; ++i) {
            defaults->setBoolForKey(true, "key-" + std::to_string(i));
            if (write(fd, &i, sizeof i) != sizeof i)
                return 1;
        }
    }
    return 2;
}
