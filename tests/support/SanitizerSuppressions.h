// What the sanitizer builds are told about the libraries the runtime draws text and images with
// (the lists and their reasons are in support/lsan-suppressions.txt and tsan-suppressions.txt). The
// definitions live here, not in a library, because the sanitizers only look for them in the program
// itself: include this in exactly one file of every test program (its main).
#pragma once

#include "support/SanitizerSuppressionLists.h"

extern "C" const char* __lsan_default_suppressions()
{
    return QUORVANE_LSAN_SUPPRESSIONS;
}

extern "C" const char* __tsan_default_suppressions()
{
    return QUORVANE_TSAN_SUPPRESSIONS;
}
