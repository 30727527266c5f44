#include "core/runs_cache.h"

#include <algorithm>
#include <span>

namespace korvel {

const FaceRuns& RunsCache::runs_of(const PointTable& table, std::int32_t count, const std::optional<FaceSetKey>& key)
{
    const std::span<const type_point> entries = std::span(table).first(std::size_t(count));
    if (key) {
        for (const auto& [known, runs] : keyed_)
            if (known == *key)
                return runs;
        keyed_.emplace(keyed_.begin(), *key, FaceRuns(entries, std::size_t(key->inputs.records), cut_));
        if (keyed_.size() > 2)
            keyed_.pop_back();
        return keyed_.front().second;
    }
    // A set without a key is the one record of a file, or none: told apart by its entries.
    if (count > small_set)
        return unkeyed_.emplace(entries, entries.size(), cut_);
    if (!small_ || !std::ranges::equal(entries, small_entries_)) {
        small_entries_.assign(entries.begin(), entries.end());
        small_.emplace(entries, entries.size(), cut_);
    }
    return *small_;
}

}  // namespace korvel
