#include "PrintCommand.h"

#include "RefusalText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace
{

class PrintText
{
    Q_DECLARE_TR_FUNCTIONS(PrintText)
};

constexpr int UsageError = 2;

int Fail(int status, const QString &message)
{
    std::fprintf(stderr, "tilvarn: %s\n", message.toLocal8Bit().constData());
    return status;
}

int Misused(const QString &message)
{
    return Fail(UsageError, message + PrintText::tr("; see 'tilvarn --help'"));
}

QString Quoted(const std::string &arg)
{
    return QString::fromStdString(QuotedArgument(arg));
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

int RunPrintCommand(const PrintRequest &request, const PrintHandoff &handoff)
{
    const PrintOutcome outcome = PrintInput(request, handoff.Input ? handoff.Input : stdin);
    using Kind = PrintOutcome::Kind;
    switch (outcome.What) {
    case Kind::Printed:
        break;
    case Kind::PngOfAll:
        return Misused(PrintText::tr("png holds one tile; choose it with --tile N"));
    case Kind::ToTerminal:
        return Misused(PrintText::tr("%1 is not written to a terminal; use -o FILE or a pipe")
                           .arg(QString::fromLatin1(OutputName(request.Output))));
    case Kind::NoImages:
        return EXIT_FAILURE;
    case Kind::ReadFailed:
        return Fail(EXIT_FAILURE,
                    request.Input.empty()
                        ? PrintText::tr("cannot read standard input: %1").arg(Reason(outcome.Error))
                        : PrintText::tr("cannot read %1: %2")
                              .arg(Quoted(request.Input), Reason(outcome.Error)));
    case Kind::Refused:
        return Fail(EXIT_FAILURE, PrintRefusalText(*outcome.Refused));
    case Kind::ManyTiles:
        return Fail(EXIT_FAILURE, PrintText::tr("found %1 tiles; choose one with --tile N, or "
                                                "print them all with --all")
                                      .arg(outcome.Count));
    }

    const std::string &out = outcome.Output;
    if (!request.OutputFile.empty()) {
        // All of it or nothing: a failed write leaves no empty or half file.
        QSaveFile file(QFile::decodeName(request.OutputFile.c_str()));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(out.data(), static_cast<qint64>(out.size())) !=
                static_cast<qint64>(out.size()) ||
            !file.commit())
            return Fail(EXIT_FAILURE, PrintText::tr("cannot write %1: %2")
                                          .arg(Quoted(request.OutputFile), file.errorString()));
        return EXIT_SUCCESS;
    }
    if (handoff.OutputError != 0 || !WriteStandardOutput(out))
        return Fail(EXIT_FAILURE,
                    PrintText::tr("cannot write to standard output: %1")
                        .arg(Reason(handoff.OutputError != 0 ? handoff.OutputError : errno)));
    return EXIT_SUCCESS;
}
