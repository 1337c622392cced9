/*
 * Sets up a DC whose primitives are logged but not rendered, and filters that log by operation in
 * call order.
 */
#include "platform/gdi/recording_dc.h"

CRecordingDC::CRecordingDC(int width, int height)
{
    AttachRecordingSurface(width, height);
    m_logging = true;
    m_render = false;
}

std::vector<CGdiRecord> CRecordingDC::RecordsOf(GdiOp op) const
{
    std::vector<CGdiRecord> out;
    for (const CGdiRecord& r : m_records)
        if (r.op == op) out.push_back(r);
    return out;
}
