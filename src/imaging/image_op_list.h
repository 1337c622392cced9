// The recorded operations of a picture: one record per operation applied to it, replayed in
// order whenever the picture is rebuilt from its source, and stored inline in the picture's
// archive record. Model code: no window library here.
#pragma once

#include "imaging/effects/image_op_params.h"
#include "platform/archive/object.h"
#include "platform/core/geometry.h"

#include <string>
#include <vector>

class CArchive;

// The largest parameter count and text length a record holds.
constexpr int kImageOpMaxParams = 9;
constexpr int kImageOpMaxText = 251;

struct ImageOpRecord {
    DWORD op = 0;
    ImageOpParams params;
    int count = 0;            // parameters used
    DWORD enabled = 1;
    char text[kImageOpMaxText + 1] = {}; // a picture path or picture-database name; NUL-terminated
    RECT area{};              // the image selection (rows from the bottom); all zero = whole picture
};

class CImageOpList : public CObject {
    DECLARE_SERIAL(CImageOpList)

public:
    CImageOpList() = default;
    ~CImageOpList() override = default;
    CImageOpList(const CImageOpList&) = delete;
    CImageOpList& operator=(const CImageOpList&) = delete;

    // Appends an enabled record. FALSE (nothing added, message shown) for a text longer than a
    // record holds; a count above 9 keeps the first 9 parameters.
    BOOL Add(int op, const ImageOpParams* params, int count, const char* text, const RECT& area);
    // Copies record index out; FALSE and nothing written when there is no such record.
    BOOL GetAt(int index, int* op, BOOL* enabled, ImageOpParams* params, int* count, std::string* text,
               RECT* area) const;
    const ImageOpRecord* At(int index) const;
    void SetArea(int index, const RECT& area);
    void SetEnabled(int index, BOOL enabled);
    void RemoveAt(int index);
    // Room for n more records (10 when n is 0).
    void Reserve(int n);
    int GetCount() const { return static_cast<int>(m_records.size()); }
    int GetCapacity() const { return static_cast<int>(m_records.capacity()); }
    // The name of the record's operation (string op + 2999); empty when there is none.
    void GetOperationName(int index, std::string& name) const;
    // Appends a copy of every record, each with its own enabled flag, to other.
    void CopyTo(CImageOpList& other) const;

    // Version 1, the count, then each record. Reading refuses another version, a parameter
    // count above 9 or a text above 251 bytes with badSchema before anything is kept.
    void Serialize(CArchive& ar) override;

private:
    std::vector<ImageOpRecord> m_records;
};
