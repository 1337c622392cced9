/*
 * Wraps the SANE C interface: one class starts and ends the library and lists devices, another
 * holds one open device, works its options and runs its scans. Option calls look the option up by
 * name each time, and with no open device or no active option of that name they report failure or
 * an empty result. Reading a picture pulls frame after frame from the device and hands each to a
 * CScanImage. A device must be opened after the library has started and closed before it ends.
 */
#include "platform/scan/scan_device.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>

std::string CScanSource::Label() const
{
    // Vendor V and model M with the name n give "V M (n)"; with both empty the name stands alone,
    // without brackets.
    std::string label = vendor;
    if (!model.empty())
        label += (label.empty() ? "" : " ") + model;
    return label.empty() ? name : label + " (" + name + ")";
}

CScanLibrary::CScanLibrary()
{
    SANE_Int version = 0;
    // The result is kept so that the destructor calls sane_exit only after a start that succeeded.
    m_bStarted = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

CScanLibrary::~CScanLibrary()
{
    if (m_bStarted)
        sane_exit();
}

std::vector<CScanSource> CScanLibrary::ListSources() const
{
    std::vector<CScanSource> sources;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for network devices too, not only local ones.
    if (!m_bStarted || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return sources;
    for (const SANE_Device** d = devices; *d; ++d) {
        // SANE owns these strings and may replace them at the next listing, so they are copied; a
        // null one becomes empty.
        const auto text = [](SANE_String_Const s) { return s ? std::string(s) : std::string(); };
        sources.push_back({text((*d)->name), text((*d)->vendor), text((*d)->model), text((*d)->type)});
    }
    return sources;
}

CScanDevice::~CScanDevice() { Close(); }

bool CScanDevice::Open(const std::string& name)
{
    // Releases the handle already held, which would otherwise be lost. When the new open fails,
    // the object is therefore left with no device.
    Close();
    SANE_Handle handle = nullptr;
    if (sane_open(name.c_str(), &handle) != SANE_STATUS_GOOD)
        return false;
    m_handle = handle;
    return true;
}

void CScanDevice::Close()
{
    if (!m_handle)
        return;
    sane_close(static_cast<SANE_Handle>(m_handle));
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    m_handle = nullptr;
}

int CScanDevice::FindOption(const std::string& name) const
{
    if (!m_handle)
        return -1;
    const auto handle = static_cast<SANE_Handle>(m_handle);
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        if (!d)
            return -1;
        // Some descriptors have no name, and setting one option can switch another on or off, so
        // both are checked at the time of the call.
        if (d->name && name == d->name && SANE_OPTION_IS_ACTIVE(d->cap))
            return i;
    }
}

std::vector<std::string> CScanDevice::GetStringChoices(const std::string& option) const
{
    std::vector<std::string> choices;
    const int i = FindOption(option);
    if (i < 0)
        return choices;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(static_cast<SANE_Handle>(m_handle), i);
    // The constraint is a union: string_list may be read only once the constraint type says so.
    // The list ends with a null pointer.
    if (d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s)
            choices.emplace_back(*s);
    return choices;
}

std::string CScanDevice::GetString(const std::string& option) const
{
    const int i = FindOption(option);
    if (i < 0)
        return {};
    const auto handle = static_cast<SANE_Handle>(m_handle);
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    if (d->type != SANE_TYPE_STRING || d->size <= 0)
        return {};
    // The extra zero byte keeps the text terminated even when the device fills the whole size; the
    // return then copies up to the first zero.
    std::vector<char> value(static_cast<std::size_t>(d->size) + 1, '\0');
    if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    return value.data();
}

bool CScanDevice::SetString(const std::string& option, const std::string& value)
{
    const int i = FindOption(option);
    if (i < 0)
        return false;
    const auto handle = static_cast<SANE_Handle>(m_handle);
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    // The option's size includes the terminator, so with a size of 8 at most seven characters are
    // accepted.
    if (d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap) || static_cast<int>(value.size()) >= d->size)
        return false;
    // The buffer has the option's full size and is writable because SANE may store the value it
    // really chose back into it. Its zeros also terminate the copied text.
    std::vector<char> buffer(static_cast<std::size_t>(d->size), '\0');
    std::memcpy(buffer.data(), value.c_str(), value.size());
    return sane_control_option(handle, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
}

bool CScanDevice::GetNumber(const std::string& option, double& value) const
{
    const int i = FindOption(option);
    if (i < 0)
        return false;
    const auto handle = static_cast<SANE_Handle>(m_handle);
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size < static_cast<SANE_Int>(sizeof(SANE_Word)))
        return false;
    // An option may be an array of words, and SANE writes all of it, so the buffer takes the full
    // size although only the first word is returned.
    std::vector<SANE_Word> words(static_cast<std::size_t>(d->size) / sizeof(SANE_Word));
    if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, words.data(), nullptr) != SANE_STATUS_GOOD)
        return false;
    // A fixed-point word has 16 fraction bits: 98304 / 65536 gives 1.5.
    value = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(words[0]) : words[0];
    return true;
}

bool CScanDevice::SetNumber(const std::string& option, double value)
{
    const int i = FindOption(option);
    if (i < 0)
        return false;
    const auto handle = static_cast<SANE_Handle>(m_handle);
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    // Only single-word options are accepted, since just one word is passed; SANE would read past
    // it for an array.
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || !SANE_OPTION_IS_SETTABLE(d->cap) ||
        d->size != static_cast<SANE_Int>(sizeof(SANE_Word)))
        return false;
    // Integer options get the nearest whole number, halves away from zero: 2.5 becomes 3. The
    // device may still adjust the value, which is not reported to the caller.
    SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(std::lround(value));
    return sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

std::vector<int> CScanDevice::GetResolutionChoices() const
{
    std::vector<int> choices;
    const int i = FindOption(SANE_NAME_SCAN_RESOLUTION);
    if (i < 0)
        return choices;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(static_cast<SANE_Handle>(m_handle), i);
    const auto number = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? static_cast<int>(std::lround(SANE_UNFIX(w))) : w; };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        // The first word is the count, not a choice: {3, 75, 150, 300} gives three choices, from
        // index 1 to 3.
        for (int k = 1; k <= d->constraint.word_list[0]; ++k)
            choices.push_back(number(d->constraint.word_list[k]));
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
        const int low = number(d->constraint.range->min), high = number(d->constraint.range->max);
        // A range has no list of its own, so common values inside it are offered: 50 to 600 gives
        // 75, 100, 150, 200, 300 and 600.
        for (int usual : {75, 100, 150, 200, 300, 600, 1200})
            if (usual >= low && usual <= high)
                choices.push_back(usual);
    }
    // The current setting is offered even when it is not among the choices so far. It may also
    // repeat one, and unique drops only neighbours, so the sort has to come first.
    double current = 0;
    if (GetNumber(SANE_NAME_SCAN_RESOLUTION, current) && current >= 1)
        choices.push_back(static_cast<int>(std::lround(current)));
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

void CScanDevice::Cancel()
{
    // Set before sane_cancel, so that a read broken off by it counts as cancelled even if the
    // device reports another error. ReadPicture clears the flag when it begins, so a Cancel made
    // earlier does not stop it.
    m_bCancelled = true;
    if (m_handle)
        sane_cancel(static_cast<SANE_Handle>(m_handle));
}

CScanDevice::ReadResult CScanDevice::ReadPicture(CScanImage& image, const std::function<void(int)>& progress)
{
    if (!m_handle)
        return READ_FAILED;
    const auto handle = static_cast<SANE_Handle>(m_handle);
    m_bCancelled = false;
    ReadResult result = READ_DONE;
    // One round per frame: grey and RGB pictures come in one, three-pass colour in one for each
    // colour, each needing its own sane_start.
    for (int frame = 0;; ++frame) {
        const SANE_Status started = sane_start(handle);
        if (started != SANE_STATUS_GOOD) {
            // No document means an empty feeder only before the first frame; later on the picture
            // is incomplete, so it counts as a failure.
            result = started == SANE_STATUS_CANCELLED || m_bCancelled ? READ_CANCELLED
                     : started == SANE_STATUS_NO_DOCS && frame == 0 ? READ_NO_DOCUMENT
                                                                     : READ_FAILED;
            break;
        }
        SANE_Parameters p{};
        // Asked after sane_start, because until then SANE gives only an estimate.
        if (sane_get_parameters(handle, &p) != SANE_STATUS_GOOD) {
            result = READ_FAILED;
            break;
        }
        CScanFrameFormat format;
        format.kind = p.format == SANE_FRAME_RGB     ? SCAN_FRAME_RGB
                      : p.format == SANE_FRAME_RED   ? SCAN_FRAME_RED
                      : p.format == SANE_FRAME_GREEN ? SCAN_FRAME_GREEN
                      : p.format == SANE_FRAME_BLUE  ? SCAN_FRAME_BLUE
                                                     : SCAN_FRAME_GRAY;
        format.depth = p.depth;
        format.pixelsPerLine = p.pixels_per_line;
        format.bytesPerLine = p.bytes_per_line;
        format.lines = p.lines;
        // A device that cannot tell the height in advance reports -1 lines; expected is then 0,
        // which turns off both the reserve and the progress calls. The product is taken in 64 bits
        // so that a large picture does not overflow.
        const std::int64_t expected = p.lines > 0 ? std::int64_t{p.lines} * p.bytes_per_line : 0;
        std::vector<BYTE> bytes;
        if (expected > 0)
            bytes.reserve(static_cast<std::size_t>(expected));
        std::vector<SANE_Byte> buffer(64 * 1024);
        SANE_Status status = SANE_STATUS_GOOD;
        while (status == SANE_STATUS_GOOD) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            // A good status may come with no bytes, which just means another read.
            if (status == SANE_STATUS_GOOD && length > 0) {
                bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + length);
                if (progress && expected > 0) {
                    // Relies on the single-colour kinds coming last in their enum. Halfway through
                    // the second of three frames this gives (100 + 50) / 3 = 50; the two caps keep
                    // the figure within 100.
                    const int frames = format.kind >= SCAN_FRAME_RED ? 3 : 1;
                    const int inFrame = static_cast<int>(std::min<std::int64_t>(100, 100 * static_cast<std::int64_t>(bytes.size()) / expected));
                    progress((std::min(frame, frames - 1) * 100 + inFrame) / frames);
                }
            }
        }
        // End of file is the normal end of a frame; any other status that leaves the loop means a
        // stop or an error.
        if (status != SANE_STATUS_EOF) {
            result = status == SANE_STATUS_CANCELLED || m_bCancelled ? READ_CANCELLED : READ_FAILED;
            break;
        }
        if (!image.AddFrame(format, bytes)) {
            result = READ_FAILED;
            break;
        }
        if (p.last_frame)
            break;
    }
    // Ends the scan (or the stopped one) so that the device is ready for the next.
    sane_cancel(handle);
    return result;
}
