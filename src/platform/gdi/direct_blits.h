// Whether block transfers onto 24-bit sections, and copies from 24-bit sections, go straight
// between the bits (on unless set otherwise, on each thread): off, every one is drawn by Cairo,
// through a 24-bit target's shadow, which is what the direct paths must give pixel for pixel.
#pragma once

namespace gdi_detail {

void SetDirectBlitsEnabled(bool enabled);
bool DirectBlitsEnabled();
// How many blits this thread has drawn straight between bits, for tests to know a path ran.
unsigned long DirectBlitsTaken();
void CountDirectBlit();
// How many times this thread has had Cairo draw probes to learn where a stretch samples.
unsigned long SampleProbesDrawn();

}  // namespace gdi_detail
