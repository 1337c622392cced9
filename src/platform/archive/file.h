// A binary file on disk with the framework's open flags, and the base that an archive reads
// and writes through (a memory file is the other kind). Errors throw CFileException.
#pragma once

#include "platform/archive/exceptions.h"
#include "platform/core/wintypes.h"

#include <cstdint>
#include <string>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens at once; throws CFileException when it cannot.
    CFile(const std::string& path, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False (with the cause in *error when given) when the file cannot be opened.
    virtual bool Open(const std::string& path, UINT openFlags, CFileException* error = nullptr);

    // Reads up to count bytes; fewer at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual std::uint64_t Seek(std::int64_t offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    virtual std::uint64_t GetPosition() const;
    virtual std::uint64_t GetLength() const;
    virtual void SetLength(std::uint64_t length);
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors (used when a failure is already being handled).
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetFilePath() const { return m_path; }

protected:
    [[noreturn]] void ThrowOsError(int osError) const;

private:
    int m_fd = -1;
    std::string m_path;
};
