// Property lists arrive from the network: the reader must reject any input cleanly, in both
// forms, within its limits. The first byte picks the form, so both readers get every mutation.
#include <Foundation/PropertyList.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        input.insert(0, "bplist00");
    auto list = PropertyList::fromBytes(input);
    // What was read must be writable and read back with the same content. Compared through the
    // XML form: the binary writer's bytes vary with how it shares equal objects, and NaN is not
    // equal to itself.
    if (list) {
        auto again = PropertyList::fromBytes(list->toBinary());
        if (!again || again->toXML() != list->toXML())
            __builtin_trap();
    }
    return 0;
}
