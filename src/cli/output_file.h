#pragma once
// A file the tool writes: named by bytes exactly as given, or standard
// output for "-".
//
// An ordinary file (or a free name) appears whole or not at all: the bytes
// go to a temporary file in the same folder, which replaces the target only
// when everything is written and on disk; an existing file keeps its
// permissions, and a symbolic link keeps pointing where it did (its target
// is replaced). A target that exists and is not an ordinary file (a device,
// a FIFO, also behind a symbolic link) is written in place, as `cat > NODE`
// would: replacing it would turn a device node into a file. Every failure
// says the name and the system's reason.

#include "cli/stream.h"

#include <QByteArray>
#include <QString>

class TKOutputFile {
public:
    // "-" (kStandardOutputName) writes to standardOutput.
    TKOutputFile(const QByteArray& name, TKStream& standardOutput);
    // Without a Commit the temporary file is removed and the target stays
    // as it was.
    ~TKOutputFile();
    TKOutputFile(const TKOutputFile&) = delete;
    TKOutputFile& operator=(const TKOutputFile&) = delete;

    bool Open();
    bool Write(const char* data, qsizetype size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    bool Commit();

    const QByteArray& Name() const { return name_; }
    // "name: reason", the name byte for byte; empty while nothing failed.
    const QByteArray& Error() const { return error_; }

private:
    enum class Mode { omClosed, omStandardOutput, omInPlace, omReplace };

    bool Fail(int error);
    bool Fail(const QString& reason);
    void Discard();

    QByteArray name_;
    TKStream& standardOutput_;
    Mode mode_ = Mode::omClosed;
    int fd_ = -1;
    QByteArray target_;     // the file replaced at the end (links followed)
    QByteArray temporary_;  // while in omReplace
    QByteArray error_;
};

// Makes the folder and its missing parents, as `mkdir -p` does. False and
// "name: reason" when a part is not a folder or cannot be made.
bool MakeFolders(const QByteArray& name, QByteArray* error);
