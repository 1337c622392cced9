// The icons of the frame shape page: one per entry of the frame shape list, in its order,
// drawn by the shape library itself so that each icon is the outline the frame will have.
#pragma once

#include <memory>

class wxImageList;

inline constexpr int kFrameShapeIconSide = 32;

// An image list of kFrameShapeList.size() icons of kFrameShapeIconSide pixels.
std::unique_ptr<wxImageList> MakeFrameShapeIcons();
