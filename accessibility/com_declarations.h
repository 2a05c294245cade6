// The system's accessibility interfaces as C declares them: an object is a
// plain record whose first member points to a constant table of plain
// functions, so the display's objects need no class hierarchy. Included
// first, before anything includes <windows.h>.
#pragma once

#define CINTERFACE
#define CONST_VTABLE // the tables of functions are constants
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>
