// Runs the bands of one repaint on several threads: the calling thread paints too, and each
// helper of the pool prefers the band of its own number, so that what the drawing layer keeps
// per thread (kept strokes, layouts, outlines, fonts) follows the same part of the window from
// paint to paint. The helpers live as long as the program. Whatever the bands' painting shares
// must be safe to share; the view's painter decides which pages qualify.
#pragma once

#include <functional>

// The threads a paint may use, the caller included (1: the caller alone).
int PaintBandThreadCount();
// Holds paints to at most that many threads (0 lifts the limit), so that a test can paint the
// same page on one thread and on several.
void SetPaintBandThreadLimit(int threads);

// paint(band) once for every band in [0, bands); returns when all have returned. A helper that
// wakes after the caller has taken every band does not start, so a busy machine never holds the
// paint up. Nested or concurrent calls run every band on their calling thread. An exception
// thrown by a band is thrown again here once every band has finished. callerFirst, if given,
// runs on the calling thread while the helpers start on the bands, before it takes any itself
// (work the bands wait for piece by piece, so that they need not wait for all of it); an
// exception it throws is kept and thrown as a band's is.
void RunPaintBands(int bands, const std::function<void(int band)>& paint, const std::function<void()>& callerFirst = nullptr);

// Wakes the helpers ahead of a RunPaintBands that is to come shortly: waking a sleeping thread
// may take longer than setting out the bands.
void WakePaintBandThreads();

// fn once on the calling thread and once on each of the pool's helpers, each helper running its
// own call (for clearing what the drawing layer keeps per thread, as a benchmark of the first
// paint must).
void ForEachPaintThread(const std::function<void()>& fn);
