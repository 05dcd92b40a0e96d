#include "OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool ModeLetsWrite(const struct stat &file)
{
    if (file.st_uid == ::geteuid())
        return file.st_mode & S_IWUSR;
    if (file.st_gid == ::getegid())
        return file.st_mode & S_IWGRP;
    gid_t groups[NGROUPS_MAX];
    const int count = ::getgroups(NGROUPS_MAX, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] == file.st_gid)
            return file.st_mode & S_IWGRP;
    return file.st_mode & S_IWOTH;
}

// 0 or errno.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int Closed(int fd, int error)
{
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Straight into what is there, as the shell's ">" would.
int WriteInPlace(const std::string &name, std::string_view bytes)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    return Closed(fd, WriteAll(fd, bytes));
}

int WriteByRename(const std::string &name, mode_t mode, std::string_view bytes)
{
    std::string temporary = name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    error = Closed(fd, error);
    if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace

int WriteOutputFile(const std::string &name, std::string_view bytes)
{
    struct stat file {
    };
    if (::stat(name.c_str(), &file) != 0) {
        if (errno != ENOENT)
            return errno;
        // A link whose target is missing names no file to rewrite.
        if (::lstat(name.c_str(), &file) == 0)
            return ENOENT;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return WriteByRename(name, 0666 & ~mask, bytes);
    }
    if (S_ISDIR(file.st_mode))
        return EISDIR;
    if (!ModeLetsWrite(file))
        return EACCES;
    if (!S_ISREG(file.st_mode))
        return WriteInPlace(name, bytes);
    // Through links, to the file itself: the link stays as it was.
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(name.c_str(), nullptr),
                                                             &std::free);
    if (!target)
        return errno;
    return WriteByRename(target.get(), file.st_mode & 0777, bytes);
}

std::optional<std::string> ReadPlainFile(const std::string &name, std::size_t limit, int &error)
{
    error = 0;
    struct stat st {
    };
    if (::stat(name.c_str(), &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    const auto kind = [&error](const struct stat &s) {
        error = S_ISDIR(s.st_mode) ? EISDIR : S_ISREG(s.st_mode) ? 0 : NotAPlainFile;
        return error == 0;
    };
    if (!kind(st))
        return std::nullopt;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string bytes;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (kind(st) && static_cast<std::size_t>(st.st_size) > limit) {
        error = EFBIG;
    } else if (error == 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (error != 0)
        return std::nullopt;
    return bytes;
}
