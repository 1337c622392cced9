/*
 * Reads and writes JPEG data in memory through libjpeg, with the kit's 24-bit B, G, R rows on the
 * other side. Each call that starts libjpeg sets up its own error record and jump point first, so
 * a library error comes back as a plain failure return. Decoding fills a local bitmap and hands it
 * over only at the end, so a failed decode leaves the caller's bitmap alone. Rows are turned over
 * both ways, since libjpeg works top-down and the kit bottom-up.
 */
#include "platform/kit/kit_jpeg.h"

#include "platform/kit/kit_coders.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// call that began the work. No C++ object is made between the setjmp and the jump.
struct JpegError {
    // Must stay the first member: OnError gets a pointer to this part only and casts it to the
    // whole record.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// Keeps libjpeg from printing to stderr. Warnings, unlike errors, do not stop the work.
void OnMessage(j_common_ptr) {}

}  // namespace

bool IsJpeg(const BYTE* bytes, std::size_t count)
{
    return bytes && count >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Reads the header without decoding pixels, and sets the three outputs only on success. A
// one-component picture is reported as 8 bits, although JpegDecode turns it into 24.
bool JpegInfo(const BYTE* bytes, std::size_t count, int& width, int& height, int& bitsPerPixel)
{
    if (!IsJpeg(bytes, count))
        return false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(count));
    jpeg_read_header(&cinfo, TRUE);
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
    bitsPerPixel = cinfo.num_components == 1 ? 8 : 24;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

int JpegDecode(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    if (!IsJpeg(bytes, count))
        return KIT_BAD_FORMAT;
    jpeg_decompress_struct cinfo;
    JpegError err;
    // Made before the setjmp, so a jump back skips no constructor and the return after it still
    // frees the pixels.
    KITBITMAP out;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return KIT_BAD_FORMAT;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(count));
    jpeg_read_header(&cinfo, TRUE);
    // libjpeg converts YCCK to CMYK but not to RGB, so both models leave here with a code of their
    // own.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&cinfo);
        return KIT_FAILURE;
    }
    // The frame size is only a claim of the header: checked before anything is allocated.
    if (!KitPlausibleSize(cinfo.image_width, cinfo.image_height, count, "JPEG")) {
        jpeg_destroy_decompress(&cinfo);
        return KIT_BAD_FORMAT;
    }
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    if (!out.Allocate(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 24)) {
        jpeg_destroy_decompress(&cinfo);
        return KIT_NO_MEMORY;
    }
    BYTE* bits = out.MutableBits();
    // Rows arrive top first and go straight to their bottom-up place.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bits + static_cast<std::size_t>(out.Height - 1 - static_cast<int>(cinfo.output_scanline)) * out.BytesPerLine;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            break;
    }
    // jpeg_finish_decompress raises an error while rows are still due, so it is called only after
    // the last one.
    const bool complete = cinfo.output_scanline == cinfo.output_height;
    if (complete)
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (!complete)
        return KIT_BAD_FORMAT;
    kit = std::move(out);
    return KIT_SUCCESS;
}

bool JpegEncode(const KITBITMAP& kit, int quality, std::vector<BYTE>& out)
{
    if (!kit.IsAllocated() || kit.BitsPerPixel != 24)
        return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    // libjpeg allocates this buffer with malloc and reports its final address and size when
    // compression finishes; it has to go back through free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnError;
    err.mgr.output_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(kit.Width);
    cinfo.image_height = static_cast<JDIMENSION>(kit.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    // Derives its settings from in_color_space, so that is set first; the quality comes after, or
    // the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast is needed because libjpeg's row type is not const; the compressor only reads.
        // In a bitmap of 4 rows, scanline 0 is kit row 3.
        JSAMPROW row = const_cast<BYTE*>(kit.Row(kit.Height - 1 - static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = true;
    // The copy can throw, and the buffer must still be freed below.
    try {
        out.assign(buffer, buffer + size);
    } catch (const std::exception&) {
        ok = false;
    }
    std::free(buffer);
    return ok;
}
