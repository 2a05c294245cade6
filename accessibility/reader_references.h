// The references that readers hold on the display's objects, and this module
// kept loaded while they hold any: a reader in the host's process may call an
// object, or release it, after the host has ended the plug-in and unloaded it.
#pragma once

#include <windows.h>

// A reader took a reference to one of the display's objects, counted in that
// object's own count too; the first of all keeps the module loaded. Returns
// the object's count, as AddRef does.
ULONG readerReferenceTaken(LONG& objectReferences);

// A reader let one go; after the last of all, the module is let go too.
// Returns the object's count, as Release does.
ULONG readerReferenceReleased(LONG& objectReferences);

// Whether any reader still holds a reference, so that the module outlives the
// host's unloading of it.
bool readersHoldReferences();

// Whether the host may unload the module from now on: false while the display
// runs (the host unloads only after ending the plug-in), true once it has ended.
void setHostMayUnload(bool mayUnload);
