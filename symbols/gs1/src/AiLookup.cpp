#include "gs1/AiTable.h"

#include <algorithm>

namespace gs1 {

const Entry* FindAi(std::string_view ai)
{
    // Entries are in the order of their first AIs and no AI is the beginning of another, so the
    // only entry that can hold `ai` is the last one that does not start after it.
    const std::span<const Entry> all = AllAis();
    auto it = std::upper_bound(all.begin(), all.end(), ai, [](std::string_view a, const Entry& e) { return a < e.first; });
    if (it == all.begin())
        return nullptr;
    --it;
    return it->first.size() == ai.size() && ai <= it->last ? &*it : nullptr;
}

bool Matches(Pattern pattern, std::string_view ai)
{
    if (pattern.size() != ai.size())
        return false;
    for (std::size_t i = 0; i < ai.size(); ++i)
        if (pattern[i] != 'n' && pattern[i] != ai[i])
            return false;
    return true;
}

} // namespace gs1
