// What the sanitizer builds are told about the libraries the runtime draws text and images with.
// The definitions live here, not in a library, because the sanitizers only look for them in the
// program itself: include this in exactly one file of every test program (its main).
#pragma once

// Fontconfig keeps its configuration and font lists until the process ends, on purpose; the leak
// checker is told so.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Fontconfig (which pango starts on a thread of its own), glib and gdk-pixbuf synchronise with
// futexes and atomics that the thread checker cannot see in uninstrumented libraries; what it reports
// inside them is not a race of ours (our own shared state is guarded by locks it does see).
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\nrace:libglib-2.0.so\nrace:libgdk_pixbuf-2.0.so\n";
}
