/*
 * Builds the archive and file exceptions, turns errno values into file causes, and supplies the
 * throwing helpers. Each constructor composes its message once, so what() only returns a stored
 * string and cannot fail.
 */
#include "platform/archive/exceptions.h"

#include <cerrno>
#include <cstring>

CArchiveException::CArchiveException(int cause, std::string fileName)
    : m_cause(cause), m_strFileName(std::move(fileName))
{
    // Reads the members, since fileName has been moved from. Cause 3 with file a.dat gives
    // "archive exception, cause 3 (a.dat)".
    m_what = "archive exception, cause " + std::to_string(m_cause);
    if (!m_strFileName.empty())
        m_what += " (" + m_strFileName + ")";
}

CFileException::CFileException(int cause, int osError, std::string fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{
    m_what = "file exception, cause " + std::to_string(m_cause);
    // An osError of 0 means that no system call failed, so no system text is added.
    if (m_lOsError != 0)
        m_what += std::string(": ") + std::strerror(m_lOsError);
    if (!m_strFileName.empty())
        m_what += " (" + m_strFileName + ")";
}

int CFileException::OsErrorToCause(int osError)
{
    // Several errno values share one cause, and unlisted ones become genericException; m_lOsError
    // is where the exact number can be kept.
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return genericException;
    }
}

void AfxThrowArchiveException(int cause, const std::string& fileName)
{
    throw CArchiveException(cause, fileName);
}

void AfxThrowFileException(int cause, int osError, const std::string& fileName)
{
    throw CFileException(cause, osError, fileName);
}
