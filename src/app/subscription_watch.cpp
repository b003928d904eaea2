/*
 * Keeps the last reading of a document's subscribed calendar files and decides when they must be
 * read again. Follow rereads when the file list, the three-year window or the stale flag changed.
 * The watcher's fileChanged signal sets that flag and emits FileChanged, so the window calls
 * Follow again. New problems pile up in fresh_ until TakeNewProblems hands them out, while told_
 * remembers every problem ever queued so none is queued twice.
 */
#include "app/subscription_watch.h"

#include "ical/ics_subscribe.h"

#include <QFileInfo>

TKSubscriptionWatch::TKSubscriptionWatch(QObject* parent) : QObject(parent)
{
    // stale_ starts true, so the first Follow always reads the files.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        stale_ = true;
        emit FileChanged();
    });
}

std::optional<TKSubscribedDays> TKSubscriptionWatch::Follow(const std::vector<TKSubscription>& files, int32_t year,
                                                            const TKSubscribedDays& shown)
{
    const TKIcsYears years{year - 1, year + 1};
    // Nothing changed, so the disk is not touched. The result is empty only when shown already
    // equals the cached reading; otherwise the cached reading is returned.
    if (!stale_ && files == files_ && years == years_) {
        // A document given back (undone, opened again) may hold an older reading.
        if (shown == last_)
            return std::nullopt;
        return last_;
    }
    stale_ = false;
    files_ = files;
    years_ = years;
    // Watched anew each time: an editor that saves by replacing the file
    // leaves the watcher on the old one.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    QStringList paths;
    for (const TKSubscription& file : files) {
        const QString path = QString::fromStdU16String(file.Path);
        // Only paths that are files at this moment are watched.
        if (QFileInfo(path).isFile())
            paths << path;
    }
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
    // No files: the result is an empty set of days, and nothing is read.
    if (files.empty()) {
        last_ = TKSubscribedDays();
        return last_;
    }
    TKSubscribedRead read = ReadSubscriptions(files, years);
    for (const QString& problem : read.Problems) {
        if (!told_.contains(problem)) {
            told_.insert(problem);
            fresh_ << problem;
        }
    }
    last_ = std::move(read.Days);
    return last_;
}

QStringList TKSubscriptionWatch::TakeNewProblems()
{
    QStringList problems;
    // Swapping leaves fresh_ empty, so each problem is handed out once.
    problems.swap(fresh_);
    return problems;
}
