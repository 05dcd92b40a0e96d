#include "ImageSupport.h"

#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

// Defined where QtGui is linked in (TileImage.cpp); null where it is not.
extern const ImageSupport *LinkedImageSupport() __attribute__((weak));

namespace
{

// The directory of the running program, from the kernel, never from the
// environment or the working directory.
std::string ProgramDirectory()
{
    std::string path(4096, '\0');
    const ssize_t size = ::readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(size));
    return path.substr(0, path.rfind('/') + 1);
}

// A library's symbols are looked up in its own libraries first (Qt's) rather
// than in the program's, which hold none of them: each lookup of the many
// thousand Qt makes at start-up would otherwise miss in the C library first.
// The sanitizers' runtime cannot have that.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Bind = 0;
#else
constexpr int Bind = RTLD_DEEPBIND;
#endif

void *ProgramLibrary(const char *name)
{
    const std::string dir = ProgramDirectory();
    if (dir.empty())
        return nullptr;
    for (const char *place : {"", TILVARN_WINDOW_LIBRARY_DIR "/"})
        if (void *opened = ::dlopen((dir + place + name).c_str(), RTLD_NOW | RTLD_LOCAL | Bind))
            return opened;
    return nullptr;
}

} // namespace

void *WindowLibrary()
{
    static void *const library = ProgramLibrary(TILVARN_WINDOW_LIBRARY);
    return library;
}

void *CommandLibrary()
{
    static void *const library = ProgramLibrary(TILVARN_COMMAND_LIBRARY);
    return library;
}

void *LibraryFunction(void *library, const char *name)
{
    return library ? ::dlsym(library, name) : nullptr;
}

const ImageSupport *Images()
{
    static const ImageSupport *const support = []() -> const ImageSupport * {
        if (LinkedImageSupport)
            return LinkedImageSupport();
        const auto loaded =
            LibraryFunction<const ImageSupport *(*)()>(WindowLibrary(), "TilvarnImageSupport");
        if (!loaded) {
            std::fprintf(stderr, "tilvarn: images cannot be read or written: %s\n", ::dlerror());
            return nullptr;
        }
        return loaded();
    }();
    return support;
}
