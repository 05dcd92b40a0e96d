// Reading and writing images needs QtGui. The window links it; --print, which
// converts text without it, loads it from the window's library only when an
// image comes in or goes out.
#pragma once

#include "ImageRead.h"

// Linked in, or else loaded; nullptr, with a message on standard error, when
// it cannot be loaded.
const ImageSupport *Images();

// The window's library, opened once: next to the program in its build tree,
// or where it is installed; nullptr, with dlerror() set, when it is missing.
void *WindowLibrary();
// The same for the library of the command line's words, which needs QtCore
// alone: everything --print cannot finish without Qt.
void *CommandLibrary();
// The function `name` of one of them, nullptr when the library or the
// function is missing, with dlerror() set.
void *LibraryFunction(void *library, const char *name);
template <typename Function> Function LibraryFunction(void *library, const char *name)
{
    return reinterpret_cast<Function>(LibraryFunction(library, name));
}
