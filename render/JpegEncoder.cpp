#include "JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace qv {

namespace {

// libjpeg reports a failure by calling error_exit, which must not return: jump
// back into compress() instead of letting the library end the program.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<ErrorJump*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings are not worth a word on stderr

// Plain C state only between setjmp and longjmp: nothing here has a destructor.
struct Compression {
    jpeg_compress_struct cinfo;
    ErrorJump error;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool compress(Compression& c, const QImage& rgb32) {
    c.cinfo.err = jpeg_std_error(&c.error.manager);
    c.error.manager.error_exit = onError;
    c.error.manager.output_message = onMessage;
    c.error.message[0] = '\0';
    if (setjmp(c.error.jump)) {
        jpeg_destroy_compress(&c.cinfo);
        return false;
    }
    jpeg_create_compress(&c.cinfo);
    jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
    c.cinfo.image_width = static_cast<JDIMENSION>(rgb32.width());
    c.cinfo.image_height = static_cast<JDIMENSION>(rgb32.height());
    // QImage's 32-bit RGB pixels are 0xffRRGGBB words: B, G, R, X in memory on
    // a little-endian machine.
    c.cinfo.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.cinfo.in_color_space = JCS_EXT_BGRX;
#else
    c.cinfo.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, 100, TRUE);
    for (int i = 0; i < c.cinfo.num_components; ++i) {
        c.cinfo.comp_info[i].h_samp_factor = 1;
        c.cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_simple_progression(&c.cinfo);
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb32.constScanLine(static_cast<int>(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    jpeg_destroy_compress(&c.cinfo);
    return true;
}

}  // namespace

bool encodeJpeg(const QImage& image, std::vector<unsigned char>& out, std::string& reason) {
    const QImage rgb32 = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb32.isNull()) {
        reason = "the picture is empty";
        return false;
    }
    Compression c;
    const bool ok = compress(c, rgb32);
    if (ok) out.assign(c.buffer, c.buffer + c.size);
    else reason = c.error.message;
    std::free(c.buffer);
    return ok;
}

}  // namespace qv
