#pragma once
// A range cut into pieces that several threads work on, whose results are
// taken in the order of the pieces: the caller reads piece 0, 1, 2, ... as if
// one thread had made them, while only a few of them are made ahead.
// With one thread no thread is started and each piece is made when it is
// asked for, on the caller's thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qv {

template <class Result> class OrderedPieces {
public:
    // work(i, cancel) makes piece i; it may return early once cancel is set
    // (its result is then never taken).
    using Work = std::function<Result(std::uint64_t piece, const std::atomic<bool>& cancel)>;

    // ahead: how many pieces may be made before the caller takes them (at
    // least threads + 1); small results may go further ahead than big ones.
    OrderedPieces(std::uint64_t pieces, unsigned threads, Work work, std::uint64_t ahead = 0)
        : pieces_(pieces), work_(std::move(work)), ahead_(std::max<std::uint64_t>(ahead, threads + 1)) {
        if (threads <= 1) return;
        workers_.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { run(); });
    }
    OrderedPieces(const OrderedPieces&) = delete;
    OrderedPieces& operator=(const OrderedPieces&) = delete;
    ~OrderedPieces() { cancel(); }

    enum class Status { Ready, Waiting, Done };

    // The next piece's result in order. Waits at most waitMs for it (Waiting
    // when it is not made by then); Done after the last piece or a cancel.
    Status next(Result& out, int waitMs = -1) {
        if (taken_ >= pieces_ || cancel_) return Status::Done;
        if (workers_.empty()) {
            out = work_(taken_++, cancel_);
            return Status::Ready;
        }
        std::unique_lock lock(mutex_);
        auto ready = [this] { return done_.count(taken_) != 0; };
        if (waitMs < 0)
            madeOne_.wait(lock, ready);
        else if (!madeOne_.wait_for(lock, std::chrono::milliseconds(waitMs), ready))
            return Status::Waiting;
        auto it = done_.find(taken_);
        out = std::move(it->second);
        done_.erase(it);
        ++taken_;
        room_.notify_all();
        return Status::Ready;
    }

    // The pieces taken so far.
    std::uint64_t taken() const { return taken_; }

    // No further piece is begun; the pieces at work end early. Returns when
    // every thread has ended.
    void cancel() {
        {
            std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        room_.notify_all();
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
        workers_.clear();
    }

private:
    void run() {
        for (;;) {
            std::uint64_t piece;
            {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [this] { return cancel_ || next_ >= pieces_ || next_ < taken_ + ahead_; });
                if (cancel_ || next_ >= pieces_) return;
                piece = next_++;
            }
            Result r = work_(piece, cancel_);
            {
                std::lock_guard lock(mutex_);
                if (cancel_) return;
                done_.emplace(piece, std::move(r));
            }
            madeOne_.notify_all();
        }
    }

    const std::uint64_t pieces_;
    Work work_;
    const std::uint64_t ahead_;
    std::uint64_t taken_ = 0;  // the caller's thread only
    std::uint64_t next_ = 0;   // the next piece a thread begins (under mutex_)
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable madeOne_, room_;
    std::map<std::uint64_t, Result> done_;
    std::vector<std::thread> workers_;
};

}  // namespace qv
