#pragma once
// The one writer of whole files, for both programs: documents, pictures,
// PDF files, printing to a file, the command-line tool's results.
//
// A file is named by bytes exactly as given (names from the command line
// need not be UTF-8; a QString name goes through QFile::encodeName). An
// ordinary file (or a free name) appears whole or not at all: the bytes go
// to a temporary file in the same folder, which replaces the target only
// when everything is written and on disk; an existing file keeps its
// permissions, and a symbolic link keeps pointing where it did (its target
// is replaced). A target that exists and is not an ordinary file (a device,
// a FIFO, also behind a symbolic link) is written in place, as `cat > NODE`
// would: replacing it would turn a device node into a file. Every failure
// gives the system's reason ("No space left on device").

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace platform {

class TKStream;

// The name that means standard output where a writer is given one.
inline const QByteArray kStandardOutputName = QByteArrayLiteral("-");

class TKOutputFile {
public:
    // With standardOutput, the name "-" (kStandardOutputName) writes to it;
    // without, "-" is a file of that name like any other.
    explicit TKOutputFile(const QByteArray& name, TKStream* standardOutput = nullptr);
    // Without a Commit the temporary file is removed and the target stays
    // as it was.
    ~TKOutputFile();
    TKOutputFile(const TKOutputFile&) = delete;
    TKOutputFile& operator=(const TKOutputFile&) = delete;

    bool Open();
    bool Write(const char* data, qsizetype size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    bool Commit();
    // Gives up: the target stays as it was, with this reason.
    void Abandon(const QString& reason);

    const QByteArray& Name() const { return name_; }
    // "name: reason", the name byte for byte ("standard output" for "-");
    // empty while nothing failed.
    const QByteArray& Error() const { return error_; }
    // The reason alone.
    const QString& Reason() const { return reason_; }

private:
    enum class Mode { omClosed, omStandardOutput, omInPlace, omReplace };

    bool Fail(int error);
    bool Fail(const QString& reason);
    void Discard();
    bool ToStandardOutput() const;

    QByteArray name_;
    TKStream* standardOutput_;
    Mode mode_ = Mode::omClosed;
    int fd_ = -1;
    QByteArray target_;     // the file replaced at the end (links followed)
    QByteArray temporary_;  // while in omReplace
    QByteArray error_;
    QString reason_;
};

// Gives the file's bytes to out as they are made; false when it cannot
// give them all (out's own failure, or one of the writer's).
using FileWriter = std::function<bool(QIODevice& out)>;

// The bytes a writer gives, in memory; empty when it fails.
QByteArray WrittenBytes(const FileWriter& writer);

// Writes the file of a byte name through writer, as TKOutputFile does.
// Empty on success, else "name: reason".
QByteArray WriteFileNamed(const QByteArray& name, const FileWriter& writer, TKStream* standardOutput = nullptr);

// The same for a name as Qt spells it. Empty on success, else the reason.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
QString WriteWholeFile(const QString& path, const FileWriter& writer);

// The same as a success flag; on failure error (when given) becomes
// "path: reason".
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// The system's reason for an error number ("No space left on device"), in
// the user's language as the C library speaks it (LC_MESSAGES).
QString SystemReason(int error);

// Every byte or false: a full disk may take part of a write and report no
// error, so a short count is a failure too.
bool WriteAll(QIODevice& out, const char* data, qint64 size);

// Makes the folder and its missing parents, as `mkdir -p` does. False and
// "name: reason" when a part is not a folder or cannot be made.
bool MakeFolders(const QByteArray& name, QByteArray* error);

}  // namespace platform
