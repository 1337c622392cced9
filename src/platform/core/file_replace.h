// Saving without ever destroying the old file: the new contents go to a temporary file beside
// it, which then takes the file's name in one step.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// False (with errno in *osError when given) when the temporary file cannot be written or
// renamed; the old file is then untouched and the temporary removed. The replaced file keeps
// its permissions and a new one gets the usual ones; a symbolic link stays a link and the file
// it names is replaced. durable waits for the data to reach the disk before the rename and for
// the folder after it (small files written key by key may skip it: the rename alone still
// never leaves a half-written file under the name).
bool WriteFileReplacing(const std::string& path, std::string_view contents, int* osError = nullptr,
                        bool durable = true);

// Hands the file one piece of its contents, after the pieces before it; false when the write
// failed.
using FilePieceWriter = std::function<bool(std::string_view piece)>;
// As WriteFileReplacing, with contents made while they are written, so that they are never held
// whole: produce gives every piece to the writer in order, and returns false to give the save
// up (the old file is then untouched; *osError says why when a write failed, 0 otherwise).
bool WriteFileReplacingWith(const std::string& path, const std::function<bool(const FilePieceWriter&)>& produce,
                            int* osError = nullptr, bool durable = true);
