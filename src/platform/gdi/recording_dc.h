// A device context for geometry tests: it draws nothing, keeps the clip and path state and
// measures text like any DC, and logs every primitive with its logical points and the pen,
// brush, font and modes selected when it was called.
#pragma once

#include "platform/gdi/dc.h"

#include <vector>

class CRecordingDC : public CDC {
public:
    // width and height give the device size (HORZRES, VERTRES) and the unclipped area.
    explicit CRecordingDC(int width = 2000, int height = 2000);

    const std::vector<CGdiRecord>& Records() const { return m_records; }
    // The records of one kind, in order.
    std::vector<CGdiRecord> RecordsOf(GdiOp op) const;
    void Clear() { m_records.clear(); }

protected:
    void OnRecord(const CGdiRecord& record) override { m_records.push_back(record); }

private:
    std::vector<CGdiRecord> m_records;
};
