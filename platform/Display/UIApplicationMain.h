// The program's entry into the runtime: launches the application and runs its main loop until it
// quits. Without class names the application object is the runtime's own and the delegate comes
// from the main interface file. Returns the exit status.
#pragma once

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
