/*
 * Decides whether two path strings name one file by comparing their resolved forms; an empty
 * string matches only another empty one.
 */
#include "platform/paths/same_path.h"

#include <filesystem>

bool IsSamePath(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return a == b;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(a, ea);
    const auto cb = std::filesystem::weakly_canonical(b, eb);
    // One failure moves both sides to the textual form, so like is compared with like.
    if (ea || eb)
        return std::filesystem::absolute(a).lexically_normal() == std::filesystem::absolute(b).lexically_normal();
    return ca == cb;
}
