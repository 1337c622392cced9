// Everything an effect of the pixel engine needs: grid images, pixel and drawing helpers,
// the progress and cancel hooks, the random generator, the samplers, coordinate maps and
// warp drivers, and the threads that effects run their rows on.
#pragma once

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/image_transforms.h"
#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/rgba_pixel.h"
#include "imaging/engine/samplers.h"
#include "imaging/engine/shared_array.h"
#include "imaging/engine/warp_driver.h"
