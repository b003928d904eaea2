#pragma once
// The window's side of the calendar files a document subscribes to: reads
// their events for the years around the one shown when the files or the
// year change, and again when a file changes on disk; remembers what went
// wrong so that each problem is told once.

#include "document/subscriptions.h"
#include "ical/ics_reader.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TKSubscriptionWatch : public QObject {
    Q_OBJECT
public:
    explicit TKSubscriptionWatch(QObject* parent = nullptr);

    // The events of files for the year shown and the years beside it (a
    // week or the pictures drawn ahead reach into them); nothing when
    // neither the files, the years nor a file on disk changed since the
    // last reading and shown is that reading.
    std::optional<TKSubscribedDays> Follow(const std::vector<TKSubscription>& files, int32_t year,
                                           const TKSubscribedDays& shown);
    // The problems of the readings not told before, each once.
    QStringList TakeNewProblems();

signals:
    // A file read last changed on disk: Follow reads it again.
    void FileChanged();

private:
    std::vector<TKSubscription> files_;
    TKIcsYears years_{};
    TKSubscribedDays last_;
    bool stale_ = true;
    QFileSystemWatcher watcher_;
    QSet<QString> told_;
    QStringList fresh_;
};
