// The paper's record inside the document archive.
#include "document/paper/papier.h"

#include "platform/archive/archive.h"

IMPLEMENT_SERIAL(CPapier, CObject, 0)

namespace {
constexpr WORD kPaperRecordVersion = 1;
}

void CPapier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kPaperRecordVersion << static_cast<WORD>(id) << static_cast<WORD>(duplex);
        return;
    }
    WORD version = 0;
    ar >> version;
    if (version != kPaperRecordVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    WORD storedId = 0;
    WORD storedDuplex = 0;
    ar >> storedId >> storedDuplex;
    Load(storedId, FALSE);
    // Set after the format, which starts the default one single-sided.
    duplex = storedDuplex;
}
