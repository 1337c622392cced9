// A file held in a growable memory block: documents stored in a database or on the clipboard
// are archived into one, and read back from one made over the stored bytes.
#pragma once

#include "platform/archive/file.h"

#include <cstddef>
#include <vector>

class CMemFile : public CFile {
public:
    // An empty file for writing; the block grows in steps of growBytes.
    explicit CMemFile(UINT growBytes = 1024);
    // A file over a copy of the given bytes, for reading (it may also be written and grows).
    CMemFile(const BYTE* data, std::size_t size, UINT growBytes = 0);
    explicit CMemFile(std::vector<BYTE> bytes, UINT growBytes = 0);

    bool Open(const std::string& path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    std::uint64_t Seek(std::int64_t offset, UINT from) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    void SetLength(std::uint64_t length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    // The file's bytes, exactly its length.
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }
    // Hands the bytes over and leaves the file empty.
    std::vector<BYTE> Detach();

private:
    void Reserve(std::size_t length);

    std::vector<BYTE> m_bytes;
    std::size_t m_position = 0;
    UINT m_growBytes;
};
