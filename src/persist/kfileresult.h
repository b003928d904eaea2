#pragma once
// What a file operation of the store reports instead of throwing: callers
// show `error` through window_seam::ShowMessage and carry on with what they had.

#include <QString>

enum class KFileStatus {
    kfDone,     // read or written
    kfMissing,  // no file at the path; nothing was read, nothing changed
    kfFailed,   // refused or failed; nothing in memory and nothing on disk changed
};

struct KFileResult {
    KFileStatus status = KFileStatus::kfDone;
    QString error;  // a message for the user when status is kfFailed
    QString note;   // kfDone: what the user should know of a file read not quite whole

    bool Failed() const { return status == KFileStatus::kfFailed; }
    bool Done() const { return status == KFileStatus::kfDone; }

    static KFileResult Ok() { return {}; }
    static KFileResult Missing() { return {KFileStatus::kfMissing, {}, {}}; }
    static KFileResult Fail(const QString& message) { return {KFileStatus::kfFailed, message, {}}; }
    static KFileResult OkWithNote(const QString& note) { return {KFileStatus::kfDone, {}, note}; }
};
