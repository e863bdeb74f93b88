// One line on standard error: a time stamp, the process name and thread, then the text exactly as formatted.
#pragma once

void NSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
