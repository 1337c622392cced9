// The exceptions that the archive and file layers throw, with the framework's cause numbers:
// readers of stored documents catch them and pick a message by cause.
#pragma once

#include <exception>
#include <string>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "exception"; }
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        generic = genericException,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    // Any other number is one of the program's own causes (for example a picture that cannot be
    // rebuilt while a document is read) and is carried as it is.
    explicit CArchiveException(int cause = none, std::string fileName = {});

    const char* what() const noexcept override { return m_what.c_str(); }

    int m_cause;
    std::string m_strFileName;

private:
    std::string m_what;
};

class CFileException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        generic = genericException,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, int osError = 0, std::string fileName = {});

    // The cause that best describes an errno value.
    static int OsErrorToCause(int osError);

    const char* what() const noexcept override { return m_what.c_str(); }

    int m_cause;
    int m_lOsError;
    std::string m_strFileName;

private:
    std::string m_what;
};

[[noreturn]] void AfxThrowArchiveException(int cause, const std::string& fileName = {});
[[noreturn]] void AfxThrowFileException(int cause, int osError = 0, const std::string& fileName = {});
