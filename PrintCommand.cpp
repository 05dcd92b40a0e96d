#include "PrintCommand.h"

#include "OutputFile.h"
#include "PasteText.h"
#include "PrintCore.h"
#include "RefusalText.h"
#include "Words.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace
{

constexpr int UsageError = 2;

int Fail(int status, const std::string &message)
{
    std::fprintf(stderr, "tilvarn: %s\n", message.c_str());
    return status;
}

int Misused(const std::string &message)
{
    return Fail(UsageError, message + _("; see 'tilvarn --help'"));
}

// What is said of the input's content: a file's after its name.
std::string Of(const PrintRequest &request, const std::string &said)
{
    return request.Input ? Fill(_("%1: %2"), {EscapedText(*request.Input), said}) : said;
}

std::string Refused(const PrintRequest &request, const Refusal &refusal)
{
    if (refusal.What != Refusal::Code::NoText || !request.Input)
        return Of(request, PrintRefusalText(refusal));
    struct stat file {
    };
    const bool empty = ::stat(request.Input->c_str(), &file) == 0 && file.st_size == 0;
    return Of(request, empty ? _("the file is empty") : _("the file holds no text"));
}

std::string TooLong(const PrintOutcome &outcome)
{
    return Fill(_("found %1 bytes, over the %2 MB limit of %3"),
                {std::to_string(outcome.Count), std::to_string(outcome.Limit >> 20),
                 outcome.Limit == TileFileByteLimit ? _("a file of raw tiles")
                                                    : _("a text of many tiles")});
}

} // namespace

int RunPrintCommand(const PrintRequest &request)
{
    const PrintOutcome outcome = PrintInput(request, stdin);
    using Kind = PrintOutcome::Kind;
    switch (outcome.What) {
    case Kind::Printed:
        break;
    case Kind::ColoursUnread:
        return Fail(EXIT_FAILURE,
                    Fill(_("cannot read the colours %1: %2"),
                         {QuotedArgument(*request.Colours), SystemReason(outcome.Error)}));
    case Kind::ColoursRefused:
        return Fail(EXIT_FAILURE, Fill(_("%1: %2"), {EscapedText(*request.Colours),
                                                     PrintRefusalText(*outcome.Refused)}));
    case Kind::ToTerminal:
        return Misused(Fill(_("%1 is not written to a terminal; use -o FILE or a pipe"),
                            {OutputName(request.Output)}));
    case Kind::ReadFailed:
        return Fail(EXIT_FAILURE,
                    request.Input
                        ? Fill(_("cannot read %1: %2"),
                               {QuotedArgument(*request.Input), SystemReason(outcome.Error)})
                        : Fill(_("cannot read standard input: %1"), {SystemReason(outcome.Error)}));
    case Kind::TooLong:
        return Fail(EXIT_FAILURE, Of(request, TooLong(outcome)));
    case Kind::Refused:
        return Fail(EXIT_FAILURE, Refused(request, *outcome.Refused));
    case Kind::ManyTiles:
        return Fail(EXIT_FAILURE,
                    Of(request, Fill(P_("found %1 tile; choose one with --tile N, or print them "
                                        "all with --all",
                                        "found %1 tiles; choose one with --tile N, or print "
                                        "them all with --all",
                                        outcome.Count),
                                     {std::to_string(outcome.Count)})));
    }

    const std::string &out = outcome.Output;
    if (!request.OutputFile.empty()) {
        if (const int error = WriteOutputFile(request.OutputFile, out))
            return Fail(EXIT_FAILURE,
                        Fill(_("cannot write %1: %2"),
                             {QuotedArgument(request.OutputFile), SystemReason(error)}));
        return EXIT_SUCCESS;
    }
    if (!WriteStandardOutput(out)) {
        // Taken first: looking up the user's language may change errno.
        const std::string reason = SystemReason(errno);
        return Fail(EXIT_FAILURE, Fill(_("cannot write to standard output: %1"), {reason}));
    }
    return EXIT_SUCCESS;
}
