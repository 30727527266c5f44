#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/extended.h"
#include "projection/face_runs.h"
#include "projection/view_pixels.h"
#include "projection/view_projection.h"
#include "sprite/cell_grid.h"
#include "sprite/listing_options.h"
#include "sprite/sprite_block.h"

namespace korvel {

// Everything one view of a pass is worked out from: equal inputs, equal results.
struct ViewInputs {
    std::shared_ptr<const FaceRuns> face;
    double shift_x = 0;
    extended base_depth = 0;
    std::string name;
    ListingOptions options;

    bool same_as(const ViewInputs& other) const;
};

// One view worked out: the pixels it sets, the same as a cell grid, and its block of the listing.
struct ViewResult {
    ViewPixels pixels;
    CellGrid grid;
    ListingView block;
};

// Works out the views of one perspective pass on so many threads, the calling thread one of them.
// With one, each view is worked out when it is taken. With more, worker threads work out the
// views the caller starts ahead, from the inputs it expects them to have, while the caller reads
// the point file and writes the views before them. A view is taken in order, and only when the
// inputs it really has are those it was started with does its result count; otherwise, or when
// no worker has begun it yet, the caller works it out itself. At most two views a thread are in
// flight, so that memory stays the same however many views a pass has. Whatever is still in
// flight when the pipeline ends is dropped at once.
//
// Handing a view to another thread and back costs some tens of microseconds, as much as a small
// face's view takes to work out, so the workers start only once the views worked out on the
// calling thread take long enough on average; at_once starts them with the pipeline.
class ViewPipeline {
public:
    ViewPipeline(const PassSettings& settings, int threads, bool at_once = false);
    ViewPipeline(const ViewPipeline&) = delete;
    ViewPipeline& operator=(const ViewPipeline&) = delete;
    ~ViewPipeline();

    // Whether the first view in flight is this one, started with these inputs.
    bool holds(std::int64_t view, const ViewInputs& inputs) const;
    // Drops every view in flight.
    void drop();
    // The view after the last one in flight, or `after` when none is.
    std::int64_t next_to_start(std::int64_t after) const;
    // Whether another view may be started ahead.
    bool has_room() const;
    void start(std::int64_t view, ViewInputs inputs);

    // The view's result for these inputs: the one in flight when it holds them, otherwise worked
    // out here. Hand it back with recycle() once it is written.
    std::unique_ptr<ViewResult> take(std::int64_t view, const ViewInputs& inputs);
    void recycle(std::unique_ptr<ViewResult> result);

private:
    struct Job;

    void work();
    void start_workers();
    // Notes how long a view worked out on the calling thread took, and starts the workers when
    // such views take long enough.
    void judge(double seconds);
    std::unique_ptr<ViewResult> spare_result();

    const PassSettings settings_;
    const int threads_;
    const std::size_t most_in_flight_;
    bool workers_started_ = false;
    int views_judged_ = 0;
    double seconds_judged_ = 0;
    // The views started ahead, in view order; only the calling thread touches it.
    std::deque<std::unique_ptr<Job>> in_flight_;
    std::vector<std::unique_ptr<ViewResult>> spare_;

    std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable work_done_;
    std::deque<Job*> queue_;  // guarded by mutex_
    bool ending_ = false;     // guarded by mutex_
    std::vector<std::thread> workers_;
};

// The view's block of the listing from its pixels, with these options: its cell grid filled and
// made into the block.
void make_block(const std::string& name, const ListingOptions& options, ViewResult& result);

// Works out one view: the face's visible points into its pixels, the cell grid and the block.
// Answers false, with the result incomplete, when stop was raised first.
bool work_out_view(const PassSettings& settings, const ViewInputs& inputs, ViewResult& result,
                   const std::atomic<bool>* stop = nullptr);

}  // namespace korvel
