#pragma once
// The one writer of whole files, for both programs: documents, pictures,
// PDF files, printing to a file, the command-line tool's results.
//
// A file is named by bytes exactly as given (names from the command line
// need not be UTF-8; a QString name goes through QFile::encodeName). An
// ordinary file (or a free name) appears whole or not at all: the bytes go
// to a temporary file in the same folder, which replaces the target only
// when everything is written and on disk. The temporary file has no name
// while it is written (O_TMPFILE; where the file system has no such files,
// a hidden name that a signal ending the program removes), and never more
// permissions than the file it becomes: an existing file keeps its mode,
// and its owner and group where the system lets us (Note() says when it
// does not). A symbolic link keeps pointing where it did (its target is
// replaced). A file we may not write is refused, as a shell's `>` refuses
// it, unless the caller forces its replacement. A target that exists and
// is not an ordinary file (a device, a FIFO, also behind a symbolic link)
// is written in place, as `cat > NODE` would: replacing it would turn a
// device node into a file; a FIFO that nobody reads is refused at once
// rather than waited on. Every failure gives the system's reason ("No space
// left on device"), naming the folder when the folder is what refuses.

#include "platform/temporary_names.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

class QIODevice;

namespace platform {

class TKStream;

// The name that means standard output where a writer is given one.
inline const QByteArray kStandardOutputName = QByteArrayLiteral("-");

// What becomes of an existing file that we have no right to write.
enum class TKReadOnly {
    roRefuse,   // the system's reason, as a shell's `>` gives it
    roReplace,  // replaced all the same (--force), its mode kept
};

class TKOutputFile {
public:
    // With standardOutput, the name "-" (kStandardOutputName) writes to it;
    // without, "-" is a file of that name like any other.
    explicit TKOutputFile(const QByteArray& name, TKStream* standardOutput = nullptr,
                          TKReadOnly readOnly = TKReadOnly::roRefuse);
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
    // What the file replaced could not pass on to the new one ("its owner
    // could not be kept: Operation not permitted"); empty when nothing.
    const QString& Note() const { return note_; }

private:
    enum class Mode { omClosed, omStandardOutput, omInPlace, omReplace };

    bool OpenInPlace();
    bool OpenTemporary(bool exists);
    void KeepOwnerAndGroup(uid_t owner, gid_t group);
    bool PutInPlace();
    // A failure of what the folder refuses names the folder.
    bool FailInFolder(int error);
    bool Fail(int error);
    bool Fail(const QString& reason, const QByteArray& about = QByteArray());
    void Discard();
    bool ToStandardOutput() const;

    QByteArray name_;
    TKStream* standardOutput_;
    TKReadOnly readOnly_;
    Mode mode_ = Mode::omClosed;
    int fd_ = -1;
    QByteArray target_;     // the file replaced at the end (links followed)
    bool unnamed_ = false;  // omReplace: the temporary file has no name yet
    QByteArray temporary_;  // omReplace: its hidden name, when it has one
    std::unique_ptr<TKTemporaryName> watched_;  // removed by a signal that ends the program
    QByteArray error_;
    QString reason_;
    QString note_;
};

// Gives the file's bytes to out as they are made; false when it cannot
// give them all (out's own failure, or one of the writer's).
using FileWriter = std::function<bool(QIODevice& out)>;

// The bytes a writer gives, in memory; empty when it fails.
QByteArray WrittenBytes(const FileWriter& writer);

// Writes the file of a byte name through writer, as TKOutputFile does.
// Empty on success, else "name: reason"; note, when given, receives
// "name: " and the file's Note() when it has one.
QByteArray WriteFileNamed(const QByteArray& name, const FileWriter& writer, TKStream* standardOutput = nullptr,
                          TKReadOnly readOnly = TKReadOnly::roRefuse, QByteArray* note = nullptr);

// The same for a name as Qt spells it. Empty on success, else the reason;
// note, when given, receives the file's Note().
QString WriteWholeFile(const QString& path, const QByteArray& bytes);
QString WriteWholeFile(const QString& path, const FileWriter& writer, QString* note = nullptr);

// The same as a success flag; on failure error (when given) becomes
// "path: reason".
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// Every byte or false: a full disk may take part of a write and report no
// error, so a short count is a failure too.
bool WriteAll(QIODevice& out, const char* data, qint64 size);

// Makes the folder and its missing parents, as `mkdir -p` does. False and
// "name: reason" when a part is not a folder or cannot be made.
bool MakeFolders(const QByteArray& name, QByteArray* error);

}  // namespace platform
