/*
 * Keeps a queue of periods for one background thread to draw and a list of finished pictures, both
 * guarded by one mutex and one condition variable. Prefetch sets the queue; Work takes periods
 * from its front and draws them with the lock released; Picture takes a finished picture or draws
 * one itself. A generation counter marks which pictures belong to the current document and day.
 * Use raises it whenever these no longer draw alike, and a picture finished for an older
 * generation is dropped.
 */
#include "render/picture_prefetch.h"

#include "render/kcale.h"

#include <algorithm>

namespace {

bool Small(const TKDocument& document, const TKPeriod& period)
{
    // The product is taken in qint64 so that large sizes cannot overflow int: 2000 × 2000 =
    // 4,000,000 passes, 2001 × 2000 does not.
    const QSize size = TKCale::PictureSize(document, period.Type());
    return qint64{size.width()} * size.height() <= TKPicturePrefetch::kMaxPixels;
}

}  // namespace

bool DrawsAlike(const TKDocument& a, const TKDocument& b)
{
    return a.Layouts == b.Layouts && a.DispPublicDay == b.DispPublicDay && a.DispPrivateDay == b.DispPrivateDay &&
           a.DispSeason24 == b.DispSeason24 && a.DispSeasonETC == b.DispSeasonETC && a.DispTobikan == b.DispTobikan &&
           a.DispToday == b.DispToday && a.DispRokuyo == b.DispRokuyo && a.DispLunar == b.DispLunar &&
           a.CalendarMode == b.CalendarMode && a.PrivateDays == b.PrivateDays &&
           a.ScheduleDays == b.ScheduleDays && a.SubscribedDays == b.SubscribedDays;
}

// worker_ is the last member, so the thread starts only after the mutex, queue and other state it
// reads are built.
TKPicturePrefetch::TKPicturePrefetch() : worker_([this] { Work(); }) {}

TKPicturePrefetch::~TKPicturePrefetch()
{
    {
        std::lock_guard lock(mutex_);
        // With the queue cleared, the worker stops after its current picture: it wakes, sees stop_
        // and returns.
        stop_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void TKPicturePrefetch::Use(const TKDocument& document, const CivilDay& today)
{
    if (document_ && today == today_ && DrawsAlike(*document_, document))
        return;
    document_ = std::make_shared<const TKDocument>(document);
    today_ = today;
    // A picture being drawn now keeps the old generation, so Work drops it when done.
    ++generation_;
    queue_.clear();
    ready_.clear();
}

QImage TKPicturePrefetch::Picture(const TKDocument& document, const TKPeriod& period, const CivilDay& today)
{
    std::unique_lock lock(mutex_);
    Use(document, today);
    const uint64_t generation = generation_;
    // The worker may be drawing it right now: that is sooner than anew.
    changed_.wait(lock, [&] { return generation_ != generation || drawing_ != period || drawingGeneration_ != generation; });
    if (generation_ == generation) {
        const auto found = std::find_if(ready_.begin(), ready_.end(), [&](const TKReady& r) { return r.Period == period; });
        if (found != ready_.end()) {
            QImage image = std::move(found->Image);
            ready_.erase(found);
            return image;
        }
        // Not drawn ahead: it leaves the queue so the worker does not draw it a second time while
        // this call draws it.
        std::erase(queue_, period);
    }
    lock.unlock();
    return TKCale::Picture(document, period, today);
}

void TKPicturePrefetch::Prefetch(const TKDocument& document, const std::vector<TKPeriod>& periods,
                                 const CivilDay& today)
{
    {
        std::lock_guard lock(mutex_);
        Use(document, today);
        // Only pictures of the new list are kept. A period already ready, or being drawn for this
        // generation, is not queued again, and duplicates and pictures above kMaxPixels are
        // skipped.
        std::erase_if(ready_, [&](const TKReady& r) {
            return std::find(periods.begin(), periods.end(), r.Period) == periods.end();
        });
        queue_.clear();
        for (const TKPeriod& p : periods) {
            const bool held = (drawing_ == p && drawingGeneration_ == generation_) || std::any_of(ready_.begin(), ready_.end(),
                                                           [&](const TKReady& r) { return r.Period == p; });
            if (!held && Small(document, p) && std::find(queue_.begin(), queue_.end(), p) == queue_.end())
                queue_.push_back(p);
        }
    }
    changed_.notify_all();
}

bool TKPicturePrefetch::Ready(const TKDocument& document, const TKPeriod& period, const CivilDay& today)
{
    std::lock_guard lock(mutex_);
    return document_ && today == today_ && DrawsAlike(*document_, document) &&
           std::any_of(ready_.begin(), ready_.end(), [&](const TKReady& r) { return r.Period == period; });
}

void TKPicturePrefetch::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.empty() && !drawing_; });
}

void TKPicturePrefetch::Work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        const TKPeriod period = queue_.front();
        queue_.erase(queue_.begin());
        // The shared_ptr copy keeps this document alive while drawing unlocked, even if Use
        // replaces document_ meanwhile.
        const std::shared_ptr<const TKDocument> document = document_;
        const CivilDay today = today_;
        const uint64_t generation = generation_;
        drawing_ = period;
        drawingGeneration_ = generation;
        lock.unlock();
        QImage image = TKCale::Picture(*document, period, today);
        lock.lock();
        drawing_.reset();
        if (generation == generation_)
            ready_.push_back({period, std::move(image)});
        // Wakes a Picture call waiting for this period, and Wait.
        changed_.notify_all();
    }
}
