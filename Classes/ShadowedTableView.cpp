/*
 * Registers the class for interface loading through a file-scope macro, with no explicit call.
 */
#include "Classes/ShadowedTableView.h"

#include <UIKit/InterfaceClassRegistry.h>

QUORVANE_REGISTER_CLASS(ShadowedTableView);
