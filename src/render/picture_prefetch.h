#pragma once
// Pictures drawn ahead: while the window waits for the user, a worker thread
// draws the pictures one step away (the neighbouring periods, the other
// types), so that the step shows a picture that is ready. The worker draws
// from its own copy of the document: drawing is a function of values.

#include "calc/period.h"
#include "document/kdocument.h"

#include <QImage>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Whether two documents give the same pictures: everything the engine reads
// (the layouts, the display switches, the calendar, the entries), not the
// window's place, the print flag or the type it opens on.
bool DrawsAlike(const TKDocument& a, const TKDocument& b);

class TKPicturePrefetch {
public:
    // Pictures of more pixels are not drawn ahead: they would hold too much
    // memory (the window's own pictures are under a million).
    static constexpr qint64 kMaxPixels = 4'000'000;

    TKPicturePrefetch();
    // Stops the worker after the picture it is drawing.
    ~TKPicturePrefetch();
    TKPicturePrefetch(const TKPicturePrefetch&) = delete;
    TKPicturePrefetch& operator=(const TKPicturePrefetch&) = delete;

    // The picture of the document's period with today's frame on today: the
    // one drawn ahead if there is one (waiting for it while it is being
    // drawn), else drawn now.
    QImage Picture(const TKDocument& document, const TKPeriod& period, const CivilDay& today);
    // Draws these periods' pictures ahead, in this order, and forgets every
    // other picture drawn ahead.
    void Prefetch(const TKDocument& document, const std::vector<TKPeriod>& periods, const CivilDay& today);
    // Whether a period's picture of the document is drawn and waiting.
    bool Ready(const TKDocument& document, const TKPeriod& period, const CivilDay& today);
    // Waits until the worker has drawn everything asked for.
    void Wait();

private:
    struct TKReady {
        TKPeriod Period;
        QImage Image;
    };
    // Makes document and today the ones pictures are drawn for; pictures of
    // others are forgotten. The lock must be held.
    void Use(const TKDocument& document, const CivilDay& today);
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<const TKDocument> document_;
    CivilDay today_{};
    uint64_t generation_ = 0;      // counts the documents and days used
    std::vector<TKPeriod> queue_;  // still to draw, in order
    std::vector<TKReady> ready_;
    std::optional<TKPeriod> drawing_;  // being drawn by the worker
    uint64_t drawingGeneration_ = 0;   // for the document and day of that generation
    bool stop_ = false;
    std::thread worker_;
};
