#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// What one read of the clipboard brought.
struct ClipboardReply {
    enum class Status {
        Ok,       // `data` holds the content
        Empty,    // the clipboard holds nothing of the type asked for
        TooLarge, // it holds more than the limit, which was not transferred
        NoAnswer, // the program holding the clipboard did not answer in time
        Busy,     // a read was already under way; this one was dropped
    };
    Status status = Status::Empty;
    QByteArray data;
};

// Reads the clipboard without stopping the window. On X11 it asks the owner
// of the CLIPBOARD selection itself, over the program's own connection to the
// server, and hears the answer from the event loop; a text too long is
// refused on the size its owner announces, before any of it is transferred.
// Elsewhere it reads through QClipboard, which answers at once.
class ClipboardReader : public QObject
{
    Q_OBJECT

public:
    // How long the program holding the clipboard has for its whole answer,
    // unless set otherwise.
    static constexpr std::chrono::milliseconds DefaultAnswerTime{2000};
    // The type text is read as: UTF-8, as X11 calls it UTF8_STRING.
    static constexpr char PlainText[] = "text/plain;charset=utf-8";

    explicit ClipboardReader(QObject *parent = nullptr);
    ~ClipboardReader() override;

    // Reads the clipboard's content of `mimeType`, at most `limit` bytes,
    // and calls `done` with it: at once where the platform answers at once,
    // later from the event loop otherwise, never after the reader is gone.
    // While one read is under way another is answered Busy at once.
    void read(const QString &mimeType, qsizetype limit, std::function<void(ClipboardReply)> done);
    bool busy() const;

    // Taken by the next read.
    void setAnswerTime(std::chrono::milliseconds time) { m_answerTime = time; }
    std::chrono::milliseconds answerTime() const { return m_answerTime; }

private:
    class Selection;
    std::unique_ptr<Selection> m_selection; // X11 only
    std::chrono::milliseconds m_answerTime = DefaultAnswerTime;
};
