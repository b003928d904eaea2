#pragma once
// A standard stream of the command-line tool that remembers why its first
// write failed, so that a full disk or a closed pipe behind standard output
// is reported with the system's own reason.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace platform {

class TKStream {
public:
    explicit TKStream(std::FILE* file) : file_(file) {}

    // False once any write or flush has failed; later writes are dropped.
    bool Write(const char* data, size_t size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), static_cast<size_t>(bytes.size())); }
    bool Write(const QString& text) { return Write(text.toUtf8()); }
    bool Flush();

    bool Failed() const { return error_ != 0; }
    // The system's reason for the first failure ("No space left on device").
    QString Reason() const;
    std::FILE* File() const { return file_; }

private:
    void Note(int error);

    std::FILE* file_;
    int error_ = 0;
};

}  // namespace platform
