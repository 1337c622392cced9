/*
 * Wraps one POSIX file descriptor, with -1 standing for closed. Open replaces whatever was open
 * before, and the transfer calls loop until the whole request is done. Failed system calls are
 * turned into CFileException with the path attached. Close reports a failure, while Abort and the
 * destructor drop it.
 */
#include "platform/archive/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const std::string& path, UINT openFlags)
{
    CFileException error;
    if (!Open(path, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Inside a destructor the call reaches this class's own Abort, not an override.
    Abort();
}

bool CFile::Open(const std::string& path, UINT openFlags, CFileException* error)
{
    Abort();
    int flags = O_CLOEXEC;
    // Only the two lowest bits choose the access mode; the share and type flags have no effect
    // here.
    switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    // Creating also empties an existing file unless modeNoTruncate is given: modeCreate |
    // modeWrite becomes O_WRONLY | O_CREAT | O_TRUNC.
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = CFileException(CFileException::OsErrorToCause(errno), errno, path);
        return false;
    }
    m_fd = fd;
    // Stored only on success, so after a failed Open the path is still the earlier one.
    m_path = path;
    return true;
}

void CFile::ThrowOsError(int osError) const
{
    throw CFileException(CFileException::OsErrorToCause(osError), osError, m_path);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        throw CFileException(CFileException::genericException, 0, m_path);
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    // One read may deliver less than asked, so the loop goes on until count is reached or read
    // returns 0 at the end of the file. A signal that interrupts it is not an error.
    while (done < count) {
        const ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        throw CFileException(CFileException::genericException, 0, m_path);
    const auto* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        done += static_cast<UINT>(n);
    }
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from)
{
    // Any value other than current or end counts from the beginning.
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, errno, m_path);
    return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetPosition() const
{
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowOsError(errno);
    return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

void CFile::SetLength(std::uint64_t length)
{
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    // EINVAL is ignored because fsync gives it for descriptors that do not support syncing. A
    // closed file is simply left alone.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before the close, so that if an error is thrown the destructor does not close the
    // same descriptor number again.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
