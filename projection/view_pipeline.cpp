#include "projection/view_pipeline.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <system_error>

#include "projection/run_projection.h"

namespace korvel {

namespace {

bool same_value(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Equal and of one sign; a NaN is the same as nothing, so its view is simply worked out again.
bool same_value(const extended& a, const extended& b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

bool ViewInputs::same_as(const ViewInputs& other) const
{
    return face == other.face && same_value(shift_x, other.shift_x) && same_value(base_depth, other.base_depth)
        && name == other.name && options == other.options;
}

void make_block(const std::string& name, const ListingOptions& options, ViewResult& result)
{
    // Most views of a pass set no pixel at all, and a block without entries writes nothing.
    if (result.pixels.empty()) {
        result.block.name = name;
        result.block.entries.clear();
        return;
    }
    result.pixels.fill(result.grid);
    make_sprite_block(result.grid, name, options, result.block);
}

bool work_out_view(const PassSettings& settings, const ViewInputs& inputs, ViewResult& result,
                   const std::atomic<bool>* stop)
{
    result.pixels.clear();
    ViewProjection projection(settings, inputs.shift_x, inputs.base_depth);
    if (!project_runs(*inputs.face, projection, result.pixels, stop))
        return false;
    make_block(inputs.name, inputs.options, result);
    return true;
}

struct ViewPipeline::Job {
    std::int64_t view = 0;
    ViewInputs inputs;
    std::unique_ptr<ViewResult> result;
    std::exception_ptr error;
    // Raised when the job is dropped: a worker gives up on it at once.
    std::atomic<bool> dropped{false};
    bool begun = false;  // guarded by mutex_
    bool done = false;   // guarded by mutex_
};

ViewPipeline::ViewPipeline(const PassSettings& settings, int threads, bool at_once)
    : settings_(settings), threads_(std::max(threads, 1)), most_in_flight_(2 * std::size_t(threads_))
{
    if (at_once)
        start_workers();
}

void ViewPipeline::start_workers()
{
    // The calling thread is one of the threads. Where the system has no more threads to give,
    // fewer do the same work.
    workers_started_ = true;
    for (int i = 1; i < threads_; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

void ViewPipeline::judge(double seconds)
{
    // A view of the largest face the import writes takes about 80 microseconds, one of an
    // all-dark 64 by 64 face about 12 (on a virtual machine with two EPYC cores).
    constexpr int views_to_judge = 8;
    constexpr double worth_handing_over = 50e-6;
    if (workers_started_ || threads_ == 1)
        return;
    ++views_judged_;
    seconds_judged_ += seconds;
    if (views_judged_ >= views_to_judge && seconds_judged_ / views_judged_ >= worth_handing_over)
        start_workers();
}

ViewPipeline::~ViewPipeline()
{
    drop();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ViewPipeline::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_ready_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (ending_)
            return;
        Job* const job = queue_.front();
        queue_.pop_front();
        job->begun = true;
        lock.unlock();
        try {
            work_out_view(settings_, job->inputs, *job->result, &job->dropped);
        } catch (...) {
            job->error = std::current_exception();
        }
        lock.lock();
        job->done = true;
        work_done_.notify_all();
    }
}

bool ViewPipeline::holds(std::int64_t view, const ViewInputs& inputs) const
{
    return !in_flight_.empty() && in_flight_.front()->view == view && in_flight_.front()->inputs.same_as(inputs);
}

void ViewPipeline::drop()
{
    if (in_flight_.empty())
        return;
    for (const std::unique_ptr<Job>& job : in_flight_)
        job->dropped = true;
    {
        // Every queued job is one of those in flight; none of them has begun.
        const std::lock_guard lock(mutex_);
        for (Job* job : queue_)
            job->done = true;
        queue_.clear();
    }
    {
        std::unique_lock lock(mutex_);
        work_done_.wait(lock, [this] {
            return std::all_of(in_flight_.begin(), in_flight_.end(),
                               [](const std::unique_ptr<Job>& job) { return job->done; });
        });
    }
    for (std::unique_ptr<Job>& job : in_flight_)
        recycle(std::move(job->result));
    in_flight_.clear();
}

std::int64_t ViewPipeline::next_to_start(std::int64_t after) const
{
    return in_flight_.empty() ? after : in_flight_.back()->view + 1;
}

bool ViewPipeline::has_room() const
{
    return !workers_.empty() && in_flight_.size() < most_in_flight_;
}

void ViewPipeline::start(std::int64_t view, ViewInputs inputs)
{
    auto job = std::make_unique<Job>();
    job->view = view;
    job->inputs = std::move(inputs);
    job->result = spare_result();
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(job.get());
    }
    work_ready_.notify_one();
    in_flight_.push_back(std::move(job));
}

std::unique_ptr<ViewResult> ViewPipeline::take(std::int64_t view, const ViewInputs& inputs)
{
    if (holds(view, inputs)) {
        const std::unique_ptr<Job> job = std::move(in_flight_.front());
        in_flight_.pop_front();
        std::unique_lock lock(mutex_);
        if (!job->begun) {
            // No worker has come to it yet: the oldest view is the first in the queue.
            queue_.pop_front();
            lock.unlock();
            work_out_view(settings_, inputs, *job->result);
            return std::move(job->result);
        }
        work_done_.wait(lock, [&job] { return job->done; });
        if (job->error)
            std::rethrow_exception(job->error);
        return std::move(job->result);
    }
    std::unique_ptr<ViewResult> result = spare_result();
    const auto start = std::chrono::steady_clock::now();
    work_out_view(settings_, inputs, *result);
    judge(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return result;
}

void ViewPipeline::recycle(std::unique_ptr<ViewResult> result)
{
    if (result)
        spare_.push_back(std::move(result));
}

std::unique_ptr<ViewResult> ViewPipeline::spare_result()
{
    if (spare_.empty())
        return std::make_unique<ViewResult>();
    std::unique_ptr<ViewResult> result = std::move(spare_.back());
    spare_.pop_back();
    return result;
}

}  // namespace korvel
