// The program, which links no Qt: a plain --print call, as build scripts make
// them by the hundred, is read and printed here. Everything else, and every
// call that needs words or images, goes on in the command line's library,
// which reads the command line in full with QtCore; the window comes from a
// library of its own after that.
#include "ImageSupport.h"
#include "PrintCore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Images are read through Qt, which is not here: the refusal this gives hands
// the call over to the full path, which reads the image itself.
const ImageSupport *LinkedImageSupport();
const ImageSupport *LinkedImageSupport()
{
    static constexpr ImageSupport none{
        [](std::string_view, const char *, int) {
            return TileImageRead{std::nullopt, Refusal{Refusal::Code::NotPng}};
        },
        [](const SpriteBytes &, int) { return std::string(); }};
    return &none;
}

namespace
{

// Standard input as read here, kept, so that the full path reads the same
// bytes again and then the rest, as if it had been first.
class RecordedInput
{
public:
    // Reads standard input through, keeping what it gives.
    std::FILE *Recording() { return Open(&RecordedInput::Record); }
    // What was kept, then the rest of standard input.
    std::FILE *Replaying() { return Open(&RecordedInput::Replay); }

private:
    using Read = ssize_t (RecordedInput::*)(char *, std::size_t);

    std::FILE *Open(Read read)
    {
        m_read = read;
        return ::fopencookie(this, "rb",
                             {[](void *self, char *buffer, std::size_t size) -> ssize_t {
                                  auto *input = static_cast<RecordedInput *>(self);
                                  return (input->*input->m_read)(buffer, size);
                              },
                              nullptr, nullptr, nullptr});
    }

    ssize_t Record(char *buffer, std::size_t size)
    {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got > 0)
            m_kept.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0)
            m_ended = true;
        else
            m_error = errno;
        return got;
    }

    ssize_t Replay(char *buffer, std::size_t size)
    {
        if (m_replayed < m_kept.size()) {
            const std::size_t n = std::min(size, m_kept.size() - m_replayed);
            std::memcpy(buffer, m_kept.data() + m_replayed, n);
            m_replayed += n;
            return static_cast<ssize_t>(n);
        }
        // The end, or the failure, that was met comes again as it was.
        if (m_error != 0) {
            errno = m_error;
            return -1;
        }
        return m_ended ? 0 : ::read(STDIN_FILENO, buffer, size);
    }

    Read m_read = nullptr;
    std::string m_kept;
    std::size_t m_replayed = 0;
    bool m_ended = false;
    int m_error = 0;
};

// All of `bytes` in the file `name` or nothing, as the full path's QSaveFile
// writes it: a temporary file beside it, synced and renamed over it, with the
// mode of the file it replaces or a new file's. False, with nothing left
// behind, for anything else, where the full path writes or says why not:
// what is not a plain file of ours (a link, a device), or any failure.
bool WrittenWhole(const std::string &name, std::string_view bytes)
{
    struct stat old {
    };
    mode_t mode = 0;
    if (::lstat(name.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            return false;
        mode = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        return false;
    }
    std::string temporary = name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, mode) == 0;
    for (std::size_t at = 0; written && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        written = n > 0;
        at += written ? static_cast<std::size_t>(n) : 0;
    }
    written = written && ::fdatasync(fd) == 0;
    written = ::close(fd) == 0 && written;
    written = written && ::rename(temporary.c_str(), name.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}

// The exit status, or nullopt for a call the full path is to finish.
std::optional<int> PrintPlainly(const PrintRequest &request, RecordedInput &recorded,
                                PrintHandoff &handoff)
{
    if (request.Output == PrintPng)
        return std::nullopt;
    std::FILE *input = request.Input.empty() ? recorded.Recording() : nullptr;
    if (request.Input.empty() && !input)
        return std::nullopt;
    const PrintOutcome outcome = PrintInput(request, input);
    if (input)
        std::fclose(input);
    if (outcome.What == PrintOutcome::Kind::Printed) {
        if (!request.OutputFile.empty() && WrittenWhole(request.OutputFile, outcome.Output))
            return EXIT_SUCCESS;
        if (request.OutputFile.empty()) {
            if (WriteStandardOutput(outcome.Output))
                return EXIT_SUCCESS;
            handoff.OutputError = errno;
        }
    }
    if (input && !(handoff.Input = recorded.Replaying())) {
        std::fprintf(stderr, "tilvarn: cannot keep standard input: %s\n", std::strerror(errno));
        return EXIT_FAILURE;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    RecordedInput recorded;
    PrintHandoff handoff;
    if (const std::optional<PrintRequest> request = PlainPrintRequest(argc, argv))
        if (const std::optional<int> status = PrintPlainly(*request, recorded, handoff))
            return *status;

    using CommandMain = int (*)(int, char **, const PrintHandoff *);
    const auto run = LibraryFunction<CommandMain>(CommandLibrary(), "TilvarnCommandMain");
    if (!run) {
        std::fprintf(stderr, "tilvarn: the command line cannot be read: %s\n", ::dlerror());
        return EXIT_FAILURE;
    }
    const int status = run(argc, argv, &handoff);
    // Closed while what it replays is still there.
    if (handoff.Input)
        std::fclose(handoff.Input);
    return status;
}
